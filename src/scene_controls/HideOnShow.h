// Scene wiring: the first time its object shows, the listed objects hide. The victory screen
// hides the game view's buttons it covers that the controller leaves on (the shop and the
// random level): under it they could not be pressed, so they should not look as if they could.
// Nothing shows them again, since the scene reloads before the game view is used again.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

class HideOnShow : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;

    void OnEnable() override;
};
