// Scene wiring: a camera that draws over the interface (the level popup's tile shoes) is turned
// off while a screen that covers it is showing (the shop opened from a tile), and back on after,
// so its models never float over the screen on top.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Camera;
}

class CameraOffWhileShown : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> cover;

    void LateUpdate() override;
};
