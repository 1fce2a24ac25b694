// The definition of an animator's state machine, built in code: bool parameters, states that
// each play a clip, and transitions between them.
//
// A transition fires when its bool parameter has the wanted value; one without a parameter
// fires when its state's clip has played to its end (exit time), and so does one that asks
// for the exit time as well as a parameter. Transitions are instant (no cross-fade). The
// any-state transitions are tested first, from every state but their own destination.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

struct AnimatorTransition {
    std::string to;
    std::string parameter; // empty: on exit time only
    bool value = true;
    bool hasExitTime = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
    std::string name;
    bool defaultBool = false;
};

struct AnimatorControllerDef {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorTransition> anyStateTransitions;
};

} // namespace engine
