/*
 * Turns the public tween calls into state objects and hands them to the current world's
 * TweenManager, whose lists keep them alive. A handle holds only a weak pointer, so its setters
 * lock the state first and do nothing once it is gone. The transform helpers go through To with a
 * getter and setter that capture the raw Transform pointer; binding the tween to that same
 * transform keeps them from being called after it is destroyed.
 */
#include "platform/tween/Tween.h"

#include <cassert>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"

namespace engine {

namespace {
// NaN and infinity become 0 as well as negatives, so they cannot spoil the elapsed sum.
float SaneSeconds(float s) { return std::isfinite(s) && s > 0.f ? s : 0.f; }
} // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto s = state_.lock()) {
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once the start value has been captured; during the wait, a new delay starts over in
    // full.
    if (auto s = state_.lock(); s && !s->started) {
        s->delay = SaneSeconds(seconds);
        s->delayLeft = s->delay;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto s = state_.lock(); s && !s->dead) s->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // The locked pointer keeps the state alive while Finish runs its callback.
    if (auto s = state_.lock()) TweenManager::Finish(*s, complete);
    state_.reset();
}

bool TweenHandle::IsActive() const {
    auto s = state_.lock();
    return s && !s->dead && s->TargetAlive();
}

TweenHandle Tween::Add(std::shared_ptr<detail::TweenState> s, Ref<Object> target, float duration) {
    // Recorded now, since a target destroyed later also reads as null and must not look unbound.
    s->bound = static_cast<bool>(target);
    s->target = target;
    s->duration = SaneSeconds(duration);
    // Taken before the move below, which leaves s empty.
    std::weak_ptr<detail::TweenState> weak = s;
    World::Current().Service<TweenManager>().Add(std::move(s));
    return TweenHandle(std::move(weak));
}

int Tween::Kill(const Ref<Object>& target, bool complete) {
    auto* w = World::CurrentOrNull();
    auto* m = w ? w->FindService<TweenManager>() : nullptr;
    return m ? m->KillTarget(target, complete) : 0;
}

bool Tween::IsTweening(const Ref<Object>& target) {
    auto* w = World::CurrentOrNull();
    auto* m = w ? w->FindService<TweenManager>() : nullptr;
    return m && m->IsTweening(target);
}

TweenHandle Tween::Scale(Transform* t, Vec3 to, float duration) {
    assert(t && "tween of a missing transform");
    return To<Vec3>(
        t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
}

TweenHandle Tween::Move(Transform* t, Vec3 to, float duration) {
    assert(t && "tween of a missing transform");
    return To<Vec3>(
        t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}

TweenHandle Tween::MoveLocal(Transform* t, Vec3 to, float duration) {
    assert(t && "tween of a missing transform");
    return To<Vec3>(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

namespace {
TweenHandle MoveAxis(Transform* t, int axis, float to, float duration) {
    assert(t && "tween of a missing transform");
    return Tween::To<float>(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            // Read afresh at each write, so the other two axes keep what was set since the last
            // step.
            Vec3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        to, duration);
}
} // namespace

TweenHandle Tween::MoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, to, duration); }
TweenHandle Tween::MoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, to, duration); }
TweenHandle Tween::MoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, to, duration); }

} // namespace engine
