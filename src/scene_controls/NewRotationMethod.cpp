/*
 * Turns the model with the first touch and eases it back when it is free. A press that hits the
 * model stores the hit and sets isRotating; later frames cast the ray again and compare the two,
 * and the release clears both. The mouse button calls say when, touch 0 says where, so no turn
 * begins without a touch.
 */
#include "scene_controls/NewRotationMethod.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

using engine::Input;

void NewRotationMethod::Awake() {
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->gameObject()->CompareTag("Untagged")) cam = c;
    defaultAvatarRotation.y = 180;
}

bool NewRotationMethod::RayHitsOwnModel(engine::RaycastHit& out) const {
    if (!cam || Input::touchCount() == 0) return false;
    const engine::Vec2 at = Input::GetTouch(0).position;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({at.x, at.y, 0}), out)) return false;
    return out.gameObject() && out.gameObject()->CompareTag(AVATAR_TAG) && out.transform() == transform();
}

void NewRotationMethod::Update() {
    if (Input::GetMouseButtonDown(0) && Input::touchCount() > 0) {
        engine::RaycastHit pressed;
        const bool onModel = RayHitsOwnModel(pressed);
        hit = pressed;
        if (onModel) isRotating = true;
    }
    if (Input::GetMouseButtonUp(0)) {
        isRotating = false;
        hit = {};
    }
    // The minus sign turns the model against the sign of the finger's movement: 100 pixels to the
    // right give -3 degrees at the default speed.
    if (Input::GetMouseButton(0) && isRotating) {
        engine::RaycastHit over;
        // The stored press must still be this model's: a model destroyed under the finger
        // leaves an empty collider handle.
        if (RayHitsOwnModel(over) && hit.gameObject() == over.gameObject())
            transform()->Rotate(engine::kUp, -Input::GetTouch(0).deltaPosition.x * speedRotation);
        return;
    }
    // Clamped so a long frame cannot overshoot the rest orientation; a 0.02 s frame gives 0.0006.
    const float t = engine::Clamp01(slowSpeedRotation * engine::Time::deltaTime());
    transform()->SetRotation(glm::slerp(transform()->rotation(), glm::normalize(defaultAvatarRotation), t));
}
