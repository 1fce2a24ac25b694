// Scene wiring: whenever its object shows, the listed objects are shown or hidden (`active`).
// The victory screen hides the game view's buttons it covers that the controller leaves on (the
// shop and the random level): under it they could not be pressed, so they should not look as if
// they could. The level label, which the controller shows as a level starts, brings the match
// card in and takes the resting screen's shoe and play tag away. Nothing undoes it, since the
// scene reloads after every level.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

class ActiveOnShow : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    bool active = false; // what the targets become

    void OnEnable() override;
};
