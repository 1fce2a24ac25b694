/*
 * Update takes a heading from the velocity of the turned object's own body, and RotateTowards
 * limits the step.
 */
#include "scene_controls/RotateTheBrush.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

using engine::Quat;
using engine::Vec3;

namespace {
// From `from` towards `to` by at most maxDegrees.
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    // q and -q are the same rotation; flipping the sign makes slerp take the shorter way.
    if (glm::dot(from, to) < 0) to = -to;
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
    // Also keeps a near-zero angle out of the division below. At 90 degrees apart with a limit of
    // 3, slerp goes 1/30 of the way.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}
} // namespace

void RotateTheBrush::Update() {
    if (!rigidbody || !transform || rigidbody->velocity() == Vec3(0)) return;
    const auto* body = transform->gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    const Vec3 flat(v.x, 0, v.z);
    // Straight up or down has no heading to turn to.
    if (glm::length(flat) < 1e-6f) return;
    const float step = std::max(0.f, engine::Time::deltaTime() * RotateSpeed);
    transform->SetRotation(RotateTowards(transform->rotation(), engine::LookRotation(flat), step));
}
