// Listener lists of the widgets (onClick, onValueChanged): lambdas or member bindings.
//
// Built on engine::Event, so a member binding added with AddListener(Delegate::Bind<...>)
// is removed by an equal binding, and listeners may add or remove listeners while the event
// is being delivered (delivery works on a snapshot).
#pragma once
#include <functional>
#include <utility>

#include "platform/base/Delegate.h"

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = Delegate<Args...>;

    // Returns the stored delegate so that a lambda listener can be removed later.
    Listener AddListener(std::function<void(Args...)> fn) {
        Listener d = Listener::From(std::move(fn));
        event_ += d;
        return d;
    }
    void AddListener(const Listener& d) { event_ += d; }
    void RemoveListener(const Listener& d) { event_ -= d; }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) const { event_.Invoke(args...); }
    std::size_t ListenerCount() const { return event_.Count(); }

private:
    Event<Args...> event_;
};

} // namespace engine
