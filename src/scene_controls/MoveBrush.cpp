/*
 * Hands its own settings to FollowAndTilt, with the forward axis as the tilted one.
 */
#include "scene_controls/MoveBrush.h"

#include "platform/scene/GameObject.h"
#include "scene_controls/FollowAndTilt.h"

void MoveBrush::Control() {
    FollowAndTilt(*transform(), copyTransformPosition.get(), Offset, towards, lerpVal, TiltedAxis::Forward);
}
