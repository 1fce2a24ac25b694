/*
 * Forwards a behaviour's sequences and delayed calls to the current world's scheduler, passing
 * itself as the owner so they can be dropped together. Disabling drops the sequences only; the
 * destructor drops the delayed calls as well.
 */
#include "platform/scene/MonoBehaviour.h"

#include "platform/scene/World.h"
#include "platform/schedule/Scheduler.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
    // Current asserts when no world is set, so the destructor asks CurrentOrNull and skips the
    // cleanup in that case.
    if (auto* w = World::CurrentOrNull()) {
        w->scheduler().StopAll(this);
        w->scheduler().CancelInvoke(this, nullptr);
    }
}

void MonoBehaviour::EngineDisable() {
    // The callback goes first, so a sequence started inside it is dropped by StopAll too.
    OnDisable();
    // Sequences belong to an enabled, active owner: disabling or deactivating drops them.
    if (auto* w = World::CurrentOrNull()) w->scheduler().StopAll(this);
}

CoroutineId MonoBehaviour::StartCoroutine(Coroutine co) {
    if (!isActiveAndEnabled()) return 0; // as on the big engines: an inactive owner starts nothing
    return World::Current().scheduler().Start(this, std::move(co));
}
void MonoBehaviour::StopCoroutine(CoroutineId id) { World::Current().scheduler().Stop(id); }
void MonoBehaviour::StopAllCoroutines() { World::Current().scheduler().StopAll(this); }

void MonoBehaviour::Invoke(std::function<void()> fn, float delay, std::string name) {
    World::Current().scheduler().AddInvoke(this, std::move(fn), delay, 0.f, std::move(name));
}
void MonoBehaviour::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate,
                                    std::string name) {
    // A rate below zero becomes 0, the value Invoke passes: delay 2 with rate -1 adds the same
    // entry as Invoke with delay 2.
    World::Current().scheduler().AddInvoke(this, std::move(fn), delay, repeatRate > 0 ? repeatRate : 0.f,
                                           std::move(name));
}
void MonoBehaviour::CancelInvoke(const std::string& name) {
    World::Current().scheduler().CancelInvoke(this, &name);
}
void MonoBehaviour::CancelInvoke() { World::Current().scheduler().CancelInvoke(this, nullptr); }
bool MonoBehaviour::IsInvoking(const std::string& name) const {
    return World::Current().scheduler().IsInvoking(this, &name);
}
bool MonoBehaviour::IsInvoking() const { return World::Current().scheduler().IsInvoking(this, nullptr); }

} // namespace engine
