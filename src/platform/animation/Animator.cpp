/*
 * Runs a bool-driven state machine whose current state plays a clip onto transforms and setters.
 * SetController must supply at least one state before Step does anything; until then current_
 * stays -1. Each Step advances the time, picks at most one transition, writes the old state's
 * values and, if a transition fired, enters the next state and writes its first values. Enter is
 * the one place a state begins, so the per-track target cache always matches the current clip.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimatorService.h"
#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

Animator::Animator(AnimatorControllerDef def) { SetController(std::move(def)); }

void Animator::SetController(AnimatorControllerDef def) {
    def_ = std::move(def);
    // values_ runs parallel to def_.parameters: the index from FindParameter is used in both, so
    // they must be rebuilt together.
    values_.clear();
    for (const auto& p : def_.parameters)
        values_.push_back(p.defaultBool);
    current_ = -1;
    if (def_.states.empty()) return;
    const int start = def_.defaultState.empty() ? 0 : FindState(def_.defaultState);
    SM_CHECK_SAY(start >= 0, "Animator: no state named \"" + def_.defaultState + "\"");
    // An unknown default state is logged and the first state is used instead.
    Enter(start < 0 ? 0 : start, 0);
}

void Animator::EngineAwake() { gameObject()->world().Service<AnimatorService>().Register(this); }

int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < def_.states.size(); ++i)
        if (def_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < def_.parameters.size(); ++i)
        if (def_.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int i = FindParameter(name);
    SM_CHECK_SAY_OR_RETURN(i >= 0, "Animator: no parameter named \"" + name + "\"", );
    values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = FindParameter(name);
    // An unknown name reads as false without a log line, so a transition wanting false on it
    // passes.
    return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int i = FindState(stateName);
    SM_CHECK_SAY_OR_RETURN(i >= 0, "Animator: no state named \"" + stateName + "\"", );
    if (i == current_ && normalizedTime < 0.f) return;
    const float length = def_.states[static_cast<std::size_t>(i)].clip.Length();
    // The fraction becomes seconds: 0.5 of a 2 s clip starts at 1 s. Nothing is written to the
    // targets until the next Step.
    Enter(i, std::max(normalizedTime, 0.f) * length);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ < 0 ? none : def_.states[static_cast<std::size_t>(current_)].name;
}

void Animator::Enter(int state, float time) {
    current_ = state;
    time_ = time;
    // Cached targets are indexed by track of the current clip, so they are dropped and resized on
    // each entry.
    trackTargets_.assign(def_.states[static_cast<std::size_t>(state)].clip.tracks.size(), Ref<Transform>());
}

bool Animator::Passes(const AnimatorTransition& t, bool finished) const {
    const bool onExit = t.hasExitTime || t.parameter.empty();
    if (onExit && !finished) return false;
    return t.parameter.empty() || GetBool(t.parameter) == t.value;
}

void Animator::Step(float dt) {
    if (current_ < 0) return;
    const auto& state = def_.states[static_cast<std::size_t>(current_)];
    const float length = state.clip.Length();
    // A negative product counts as zero: clips never run backwards.
    time_ += std::max(dt * speed * state.speed, 0.f);
    // Taken before the time wraps, so a looping clip also reports its end: at 0.9 s of 1 s, a step
    // of 0.2 finishes, then wraps to 0.1.
    const bool finished = time_ >= length;

    const AnimatorTransition* fire = nullptr;
    for (const auto& t : def_.anyStateTransitions)
        if (t.to != state.name && Passes(t, finished)) {
            fire = &t;
            break;
        }
    if (!fire)
        for (const auto& t : state.transitions)
            if (Passes(t, finished)) {
                fire = &t;
                break;
            }
    // The length test keeps fmod from dividing by zero. A clip that doesn't loop is held at its
    // end, so it still counts as finished in later steps.
    if (time_ > length) time_ = (state.clip.loop && length > 0.f) ? std::fmod(time_, length) : length;
    // The state being left still writes where it got to, so a clip that ran out ends on its
    // last keys even when its exit transition fires in the same step.
    Apply();
    if (!fire) return;
    const int next = FindState(fire->to);
    SM_CHECK_SAY_OR_RETURN(next >= 0, "Animator: no state named \"" + fire->to + "\"", );
    Enter(next, 0);
    // Shows the new state's opening values in this same step; time left over from the old clip is
    // not carried across.
    Apply();
}

Transform* Animator::Resolve(std::size_t track) {
    const auto& t = def_.states[static_cast<std::size_t>(current_)].clip.tracks[track];
    if (t.path.empty()) return transform();
    auto& cached = trackTargets_[track];
    // An empty reference is looked up again on each use, so a child that appears later is still
    // found.
    if (!cached) cached = transform()->Find(t.path);
    return cached.get();
}

void Animator::Apply() {
    const auto& tracks = def_.states[static_cast<std::size_t>(current_)].clip.tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& t = tracks[i];
        const Vec4 v = t.curve.Evaluate(time_);
        switch (t.property) {
        case AnimatedProperty::Float:
            if (t.setFloat && (!t.hasOwner || t.owner)) t.setFloat(v.x);
            break;
        case AnimatedProperty::Color:
            if (t.setColor && (!t.hasOwner || t.owner)) t.setColor(Color::FromVec4(v));
            break;
        case AnimatedProperty::LocalPosition:
            if (auto* tr = Resolve(i)) tr->SetLocalPosition(Vec3(v));
            break;
        case AnimatedProperty::LocalScale:
            if (auto* tr = Resolve(i)) tr->SetLocalScale(Vec3(v));
            break;
        case AnimatedProperty::LocalEulerAngles:
            if (auto* tr = Resolve(i)) tr->SetLocalEulerAngles(Vec3(v));
            break;
        }
    }
}

} // namespace engine
