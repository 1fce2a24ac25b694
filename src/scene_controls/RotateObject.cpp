#include "scene_controls/RotateObject.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

bool RotateObject::rotateAutomatically = false;

void RotateObject::Update() {
    if (rotateAutomatically) {
        RotateSceneObject();
        return;
    }
    if (!engine::Input::GetMouseButton(0)) return;
    // This frame turns by last frame's spin: the direction check below is felt a frame later.
    const float s = rotSpeed * rotationSpeed;
    const float a = engine::Input::GetAxis("Mouse X");
    if (a > 0.01f || a < -0.01f)
        rotSpeed = engine::LerpClamped(rotSpeed, a * rotationSpeed, engine::Time::deltaTime());
    // Per frame, not per second: the cap holds whatever the frame rate.
    transform()->Rotate(engine::kUp, std::clamp(s, -1.5f, 1.5f));
}

void RotateObject::RotateSceneObject() {
    transform()->Rotate(engine::kUp, rotSpeed * rotationSpeed * engine::Time::deltaTime());
}

void RotateObject::IncreaseRotationSpeed() {
    if (rotationSpeed < 30) rotationSpeed += 2;
}

void RotateObject::DecreaseRotationSpeed() {
    if (rotationSpeed > 10) rotationSpeed -= 2;
}
