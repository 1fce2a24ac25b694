// Touch-and-drag turning of a model: while the finger that pressed on the model stays on it the
// model turns about its own vertical; let go (or never taken), it eases back to its rest
// orientation. Sits on the object it turns, whose collider carries the tag AVATAR_TAG.
//
// A finger that slides off the model pauses it (no turn, no ease) until it comes back over the
// same model or is lifted.
#pragma once
#include "platform/base/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Camera;
}

class NewRotationMethod : public engine::MonoBehaviour {
public:
    // Replaced when the component wakes by the last camera tagged "Untagged", when there is one.
    engine::Ref<engine::Camera> cam;
    // Raw quaternion components; y is forced to 180 when the component wakes, which, normalised,
    // is (within a fraction of a degree) a half turn about the vertical.
    engine::Quat defaultAvatarRotation{1, 0, 0, 0};
    // Ease-back rate: the slerp factor per frame is slowSpeedRotation x frame time.
    float slowSpeedRotation = 0.03f;
    // Degrees of turn per pixel of horizontal finger movement.
    float speedRotation = 0.03f;
    static constexpr const char* AVATAR_TAG = "avatar_model";
    bool isRotating = false;

    void Awake() override;
    void Update() override;

private:
    engine::RaycastHit hit;
    // The ray through the first touch hits a collider of this very model, tagged AVATAR_TAG.
    bool RayHitsOwnModel(engine::RaycastHit& out) const;
};
