/*
 * Keeps two lists, suspended sequences and delayed calls, and moves both forward against one
 * clock. Start stores a sequence and resumes it to its first wait; the await_transform overloads
 * record that wait in the promise, and Ready tests it on later Advance passes. Stopping,
 * cancelling and finishing only set a dead flag, and Sweep erases flagged entries once running_ is
 * back at zero, so indices hold while sequences run.
 */
#include "platform/schedule/Scheduler.h"

#include <algorithm>

#include "platform/scene/MonoBehaviour.h"
#include "platform/time/Time.h"

namespace engine {

namespace {
const Clock* g_clock = nullptr; // the clock of the scheduler that is resuming a sequence
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    // Resumed at time 2.0 with a wait of 0.5, the sequence is ready in the first Advance whose
    // time is at least 2.5.
    resumeAt = (g_clock ? g_clock->time : 0.0) + static_cast<double>(w.seconds);
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    resumeFrame = (g_clock ? g_clock->frameCount : 0) + 1;
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    until = std::move(w.condition);
    return {};
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    calls_.clear();
}

CoroutineId Scheduler::Start(MonoBehaviour* owner, Coroutine co) {
    auto h = co.Release();
    if (!h || !owner) {
        if (h) h.destroy();
        return 0;
    }
    const CoroutineId id = nextId_++;
    // Stored before the first step, so a StopAll made inside that step finds the entry.
    entries_.push_back({id, Ref<MonoBehaviour>(owner), owner, h});
    Resume(entries_.size() - 1);
    return id;
}

void Scheduler::Resume(std::size_t index) {
    // A sequence may start another: the inner Resume must hand the clock back to the outer step,
    // whose next wait still reads it.
    const Clock* previous = g_clock;
    g_clock = &clock_;
    ++running_;
    // The handle is copied: resuming may start new sequences and grow the vector.
    auto h = entries_[index].handle;
    h.promise().wait = Coroutine::promise_type::Wait::None;
    h.resume();
    --running_;
    g_clock = previous;
    // Find the entry again by handle (indices may have moved only by appends).
    auto& e = entries_[index];
    if (h.done()) e.dead = true;
    // A nested Start leaves the sweep to the outermost level, since destroying a coroutine frame
    // that is still executing is undefined behaviour.
    if (running_ == 0) Sweep();
}

bool Scheduler::Ready(const Entry& e) const {
    const auto& p = e.handle.promise();
    switch (p.wait) {
    case Coroutine::promise_type::Wait::None:
        return true;
    case Coroutine::promise_type::Wait::Seconds:
        return clock_.time >= p.resumeAt;
    case Coroutine::promise_type::Wait::Frame:
        return clock_.frameCount >= p.resumeFrame;
    case Coroutine::promise_type::Wait::Until:
        return !p.until || p.until();
    }
    return true;
}

void Scheduler::Advance() {
    ++running_;
    // Sequences started during this pass already ran their first step in Start, so they wait for
    // the next pass.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        if (!entries_[i].owner) {
            entries_[i].dead = true;
            continue;
        }
        if (Ready(entries_[i])) Resume(i);
    }
    // Counted after the sequences have run: a zero-delay call added by one of them runs in this
    // pass, while one added by another call waits for the next.
    const std::size_t m = calls_.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (calls_[i].dead) continue;
        if (!calls_[i].owner) {
            calls_[i].dead = true;
            continue;
        }
        if (clock_.time < calls_[i].at) continue;
        auto fn = calls_[i].fn; // the call may cancel itself or add calls
        // Rescheduled before fn runs, so a cancel made inside it is not overwritten. A late call
        // runs once per pass: due at 1.0 with repeat 0.5 and time 2.2, it runs now and is next due
        // at 1.5.
        if (calls_[i].repeat > 0)
            calls_[i].at += calls_[i].repeat;
        else
            calls_[i].dead = true;
        fn();
    }
    --running_;
    if (running_ == 0) Sweep();
}

void Scheduler::Sweep() {
    for (auto& e : entries_)
        if (e.dead && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

void Scheduler::Stop(CoroutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.dead = true;
    if (running_ == 0) Sweep();
}

void Scheduler::StopAll(const MonoBehaviour* owner) {
    for (auto& e : entries_)
        if (e.ownerKey == owner) e.dead = true;
    if (running_ == 0) Sweep();
}

std::size_t Scheduler::RunningCount(const MonoBehaviour* owner) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.dead && e.ownerKey == owner; }));
}

void Scheduler::AddInvoke(MonoBehaviour* owner, std::function<void()> fn, float delay, float repeat,
                          std::string name) {
    if (!owner || !fn) return;
    calls_.push_back({Ref<MonoBehaviour>(owner), owner, clock_.time + std::max(0.f, delay), repeat,
                      std::move(fn), std::move(name)});
}

void Scheduler::CancelInvoke(const MonoBehaviour* owner, const std::string* name) {
    for (auto& c : calls_)
        if (c.ownerKey == owner && (!name || c.name == *name)) c.dead = true;
    if (running_ == 0) Sweep();
}

bool Scheduler::IsInvoking(const MonoBehaviour* owner, const std::string* name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.dead && c.ownerKey == owner && (!name || c.name == *name);
    });
}

} // namespace engine
