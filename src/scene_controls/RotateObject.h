// Hold and move the pointer sideways: a smoothed spin about the object's own vertical, never more
// than 1.5 degrees a frame, with speed buttons between 10 and 30.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class RotateObject : public engine::MonoBehaviour {
public:
    // Raised and lowered by the speed buttons, by 2 within [10, 30].
    float rotationSpeed = 2;
    // Continuous spinning; nothing in the game turns it on.
    static bool rotateAutomatically;

    void Update() override;
    void RotateSceneObject();
    void IncreaseRotationSpeed();
    void DecreaseRotationSpeed();

private:
    // Smoothed signed spin; kept while the pointer rests, so the spin goes on while held.
    float rotSpeed = 1;
};
