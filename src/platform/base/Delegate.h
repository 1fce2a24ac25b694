// Delegates and events that compare equal by target object and member function, so that
// unsubscribing removes exactly what was subscribed (SDK event subscriptions rely on this).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    // A member function bound to its object; equal to another binding of the same pair.
    template <typename T, void (T::*Method)(Args...)>
    static Delegate Bind(T* target) {
        Delegate d;
        d.target_ = target;
        d.key_ = reinterpret_cast<const void*>(&Trampoline<T, Method>);
        d.fn_ = [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); };
        return d;
    }

    // A free function or lambda: equal only to copies of itself.
    static Delegate From(std::function<void(Args...)> fn) {
        Delegate d;
        static int counter = 0;
        d.key_ = reinterpret_cast<const void*>(static_cast<std::intptr_t>(++counter));
        d.fn_ = std::move(fn);
        return d;
    }

    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.key_ == b.key_;
    }

private:
    template <typename T, void (T::*Method)(Args...)>
    static void Trampoline() {}

    const void* target_ = nullptr;
    const void* key_ = nullptr;
    std::function<void(Args...)> fn_;
};

// A multicast event: `+=` adds, `-=` removes the first equal delegate, Invoke calls a snapshot
// so that handlers may unsubscribe while the event is being delivered.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<Args...>;
    Event& operator+=(Handler h) {
        handlers_.push_back(std::move(h));
        return *this;
    }
    Event& operator-=(const Handler& h) {
        auto it = std::find(handlers_.begin(), handlers_.end(), h);
        if (it != handlers_.end()) handlers_.erase(it);
        return *this;
    }
    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot)
            h(args...);
    }
    std::size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

} // namespace engine
