#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace engine {

namespace {
// The factor of the final value: a yoyo with an even loop count comes home.
float FinalFactor(const detail::TweenState& s) {
    return (s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0) ? 0.f : 1.f;
}
} // namespace

void TweenManager::Add(std::shared_ptr<detail::TweenState> s) {
    s->createdFrame = Time::frameCount();
    (advancing_ ? pending_ : tweens_).push_back(std::move(s));
}

void TweenManager::Finish(detail::TweenState& s, bool complete) {
    if (s.dead) return;
    s.dead = true;
    auto callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (!complete || !s.TargetAlive()) return;
    if (!s.started) {
        s.Capture();
        s.started = true;
    }
    s.Apply(FinalFactor(s));
    if (callback && s.TargetAlive()) callback();
}

void TweenManager::Step(detail::TweenState& s, float dt) {
    if (!s.TargetAlive()) {
        s.dead = true;
        s.onComplete = nullptr;
        return;
    }
    if (s.fresh) {
        s.fresh = false;
        // The frame's time passed before a tween made during it existed.
        if (s.createdFrame == Time::frameCount()) dt = 0;
    }
    if (!s.started) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        dt = -s.delayLeft; // what the delay did not use counts for the tween
        s.delayLeft = 0;
        s.Capture();
        s.started = true;
    }
    s.elapsed += dt;
    if (s.duration <= 0 || (s.loops > 0 && s.elapsed >= static_cast<double>(s.duration) * s.loops)) {
        Finish(s, true);
        return;
    }
    const double loop = std::floor(s.elapsed / s.duration);
    float t = static_cast<float>((s.elapsed - loop * s.duration) / s.duration);
    const bool backwards = s.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0.0;
    if (backwards) t = 1.f - t;
    s.Apply(Evaluate(s.ease, t));
    // Endless loops keep their phase in a bounded number so precision never runs out.
    if (s.loops < 0) s.elapsed = std::fmod(s.elapsed, 2.0 * s.duration);
}

void TweenManager::AfterUpdate(float dt) {
    advancing_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // Copy: a callback may add tweens (to pending_) but never reallocates tweens_.
        auto s = tweens_[i];
        if (!s->dead) Step(*s, dt);
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const auto& s) { return s->dead; });
    for (auto& s : pending_)
        if (!s->dead) tweens_.push_back(std::move(s));
    pending_.clear();
}

int TweenManager::KillTarget(const Ref<Object>& target, bool complete) {
    Object* key = target.get();
    if (!key) return 0;
    int killed = 0;
    // Snapshot: completion callbacks may make new tweens for the same target, which live on.
    std::vector<std::shared_ptr<detail::TweenState>> hits;
    for (auto* list : {&tweens_, &pending_})
        for (auto& s : *list)
            if (!s->dead && s->bound && s->target.get() == key) hits.push_back(s);
    for (auto& s : hits) {
        Finish(*s, complete);
        ++killed;
    }
    if (!advancing_) std::erase_if(tweens_, [](const auto& s) { return s->dead; });
    return killed;
}

bool TweenManager::IsTweening(const Ref<Object>& target) const {
    Object* key = target.get();
    if (!key) return false;
    for (auto* list : {&tweens_, &pending_})
        for (auto& s : *list)
            if (!s->dead && s->bound && s->target.get() == key) return true;
    return false;
}

void TweenManager::KillAll() {
    for (auto* list : {&tweens_, &pending_})
        for (auto& s : *list)
            Finish(*s, false);
    if (!advancing_) tweens_.clear();
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& s : *list)
            if (!s->dead && s->TargetAlive()) ++n;
    return n;
}

} // namespace engine
