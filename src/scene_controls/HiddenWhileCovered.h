// Scene wiring: a popup's title hides while another popup is stacked over it (the shop opened
// from the level popup, the buy panel over the shop), so only the top popup's title shows through
// the dims. It sits on the covered popup's root, which stays active under the cover.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

class HiddenWhileCovered : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> covers;

    void LateUpdate() override;
    void OnDisable() override;
};
