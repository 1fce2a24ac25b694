// Keeps its object at the world point that the main camera shows under a UI element, a fixed
// distance in front of the camera. The coin burst flies to this object: coins drawn with the
// main camera's view then land on the coin counter wherever the layout puts it (another window
// size, another aspect).
//
// Placed when it is enabled and again after every frame's updates; without a main camera or an
// anchor it stays where it is.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class RectTransform;
}

class ScreenAnchorFollower : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> anchor;
    // World units along the main camera's forward.
    float distance = 5.f;

    void Follow();

    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
};
