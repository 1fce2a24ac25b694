// Runs the world's timed sequences and delayed calls, each owned by a behaviour.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/schedule/Coroutine.h"

namespace engine {

class MonoBehaviour;
struct Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    CoroutineId Start(MonoBehaviour* owner, Coroutine co);
    void Stop(CoroutineId id);
    void StopAll(const MonoBehaviour* owner);
    std::size_t RunningCount(const MonoBehaviour* owner) const;

    void AddInvoke(MonoBehaviour* owner, std::function<void()> fn, float delay, float repeat,
                   std::string name);
    void CancelInvoke(const MonoBehaviour* owner, const std::string* name);
    bool IsInvoking(const MonoBehaviour* owner, const std::string* name) const;

    // Advances every sequence whose wait is over and runs the calls that are due.
    void Advance();
    void Clear();

private:
    struct Entry {
        CoroutineId id;
        Ref<MonoBehaviour> owner;
        const MonoBehaviour* ownerKey;
        Coroutine::Handle handle;
        bool dead = false;
    };
    struct Call {
        Ref<MonoBehaviour> owner;
        const MonoBehaviour* ownerKey;
        double at;
        float repeat;
        std::function<void()> fn;
        std::string name;
        bool dead = false;
    };
    bool Ready(const Entry& e) const;
    void Resume(std::size_t index);
    void Sweep();

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    CoroutineId nextId_ = 1;
    int running_ = 0; // nesting depth of Advance/Start resumes, to defer frame destruction
};

} // namespace engine
