// Follows a target at a fixed offset and turns its up axis towards the target's direction of
// motion (see FollowAndTilt): a particle emitter's cone leans into the stroke. Runs after every
// other frame step, so it follows where the target went this frame.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

class ParticleController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> copyTransformPosition;
    engine::Vec3 Offset{0};
    bool towards = false;
    // Tilt rate: the interpolation factor per frame is frame time x lerpVal.
    float lerpVal = 0;

    void LateUpdate() override { Control(); }
    void Control();
};
