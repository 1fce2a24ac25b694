// The step MoveBrush and ParticleController share: follow a target at an offset and, while the
// target's body moves faster than 2 units per second, turn towards its direction of motion
// tilted 30 degrees about the follower's right axis. Which axis turns is the one difference
// between the two.
#pragma once
#include "platform/base/Math.h"

namespace engine {
class Transform;
}

enum class TiltedAxis { Forward, Up };

// target's object must carry a rigid body for the tilt; without one the follower only follows.
void FollowAndTilt(engine::Transform& self, const engine::Transform* target, engine::Vec3 offset,
                   bool towards, float lerpVal, TiltedAxis axis);
