/*
 * Places an object at a fixed offset from its target, then optionally turns one of its axes part
 * of the way towards the target's tilted direction of travel. The position is set even when the
 * tilt is skipped for want of a body or speed.
 */
#include "scene_controls/FollowAndTilt.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void FollowAndTilt(engine::Transform& self, const engine::Transform* target, engine::Vec3 offset,
                   bool towards, float lerpVal, TiltedAxis axis) {
    if (!target) return;
    self.SetPosition(target->position() + offset);
    if (!towards) return;
    const auto* body = target->gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec3 v = body->velocity();
    // Slow targets leave the rotation alone, which also keeps a zero velocity out of the normalize
    // below.
    if (glm::length(v) <= 2) return;
    const engine::Vec3 d = engine::AngleAxis(30, self.right()) * glm::normalize(v);
    // Both followers interpolate from their forward axis, whichever axis they set.
    const float t = engine::Clamp01(engine::Time::deltaTime() * lerpVal);
    const engine::Vec3 turned = glm::mix(self.forward(), d, t);
    if (axis == TiltedAxis::Forward)
        self.SetForward(turned);
    else
        self.SetUp(turned);
}
