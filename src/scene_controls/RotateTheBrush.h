// Turns an object towards its body's horizontal direction of motion at a capped angular speed;
// nothing turns while the watched body is at rest.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Rigidbody;
}

class RotateTheBrush : public engine::MonoBehaviour {
public:
    // The object to turn, a field of its own that hides the component's transform().
    engine::Ref<engine::Transform> transform;
    // The body whose rest stops the turning.
    engine::Ref<engine::Rigidbody> rigidbody;
    // Degrees per second.
    float RotateSpeed = 0;

    void Update() override;
};
