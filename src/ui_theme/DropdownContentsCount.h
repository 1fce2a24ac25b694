// Sizes a dropdown's list to hold `itemCount` items of `item`'s height, before its first frame;
// the width is left as the scene set it.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

class DropdownContentsCount : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> item;
    int itemCount = 0;
    engine::Vec2 rectSize{0, 0};

    void Start() override;
};
