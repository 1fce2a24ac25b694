// Drags a brush's rigid body with the first touch, keeping the brush inside x and y in
// [-2.2, 2.2] every frame (touched or not). Lifting the finger stops the body dead.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Camera;
class Rigidbody;
} // namespace engine

class BrushHandler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> brush;
    // Looked up on brush before the first frame.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Camera> myCamera;

    void Start() override;
    void Update() override;

private:
    // The touch's world point minus this object's position, when the touch began.
    float deltaX = 0;
    float deltaY = 0;
};
