// Timed sequences as C++20 coroutines, owned by a behaviour:
//
//   engine::Coroutine Blink() {
//       for (int i = 0; i < 3; ++i) { Flash(); co_await engine::WaitForSeconds{0.1f}; }
//   }
//   StartCoroutine(Blink());
//
// A coroutine runs at once up to its first wait, then advances after Update in the frames
// its wait allows. Waits measure scaled game time. Destroying the owner (or disabling it)
// drops the sequence without running the rest of it.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using CoroutineId = std::uint64_t;

struct WaitForSeconds {
    float seconds = 0;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Coroutine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame, Until };
        Wait wait = Wait::None;
        double resumeAt = 0;           // for Seconds: game time to resume at
        std::uint64_t resumeFrame = 0; // for Frame: frame number to resume in
        std::function<bool()> until;

        Coroutine get_return_object() {
            return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

} // namespace engine
