// An animator component: runs an AnimatorControllerDef on its object.
//
// Stepped in the world's Animate phase (AnimatorService) while it is enabled on an active
// object; a disabled animator keeps its state, parameters and time and resumes from them.
// Each step tests the transitions, advances the current state's clip and writes its values.
// Unknown parameter or state names are logged and ignored.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace engine {

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerDef def);
    ~Animator() override = default;

    void SetController(AnimatorControllerDef def);
    const AnimatorControllerDef& controller() const { return def_; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Switches to the state now. With a negative normalizedTime, a state that is already
    // current keeps its time; otherwise the state starts at that fraction of its clip.
    void Play(const std::string& stateName, float normalizedTime = -1.f);

    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Seconds into the current state's clip (wrapped for looping clips).
    float stateTime() const { return time_; }
    float speed = 1;

    // One step of dt seconds (the service calls it; tests may too).
    void Step(float dt);

protected:
    void EngineAwake() override;

private:
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    bool Passes(const AnimatorTransition& t, bool finished) const;
    void Enter(int state, float time);
    void Apply();
    Transform* Resolve(std::size_t track);

    AnimatorControllerDef def_;
    std::vector<bool> values_;
    std::vector<Ref<Transform>> trackTargets_;
    int current_ = -1;
    float time_ = 0;
};

} // namespace engine
