/*
 * Passes this transform and the target to FollowAndTilt, which tilts the up axis.
 */
#include "scene_controls/ParticleController.h"

#include "platform/scene/GameObject.h"
#include "scene_controls/FollowAndTilt.h"

void ParticleController::Control() {
    FollowAndTilt(*transform(), copyTransformPosition.get(), Offset, towards, lerpVal, TiltedAxis::Up);
}
