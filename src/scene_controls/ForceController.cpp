/*
 * Looks up the plane object and its own body once on waking; each frame it then turns that
 * object's up direction into a push and damps the velocity.
 */
#include "scene_controls/ForceController.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

void ForceController::Awake() {
    vectorHandler = engine::GameObject::Find("VectorHandler");
    rbody = GetComponent<engine::Rigidbody>();
}

void ForceController::Control() {
    if (!vectorHandler || !rbody) return;
    platformNormalDir = vectorHandler->transform()->up();
    // Taking away the part along the normal leaves the part in the plane: up (0, 0.6, 0.8) gives a
    // dot of -0.8 and a push along (0, 0.48, -0.36). A near-zero normal skips the division.
    const float n2 = glm::dot(platformNormalDir, platformNormalDir);
    fakeForceDir = n2 < 1e-12f ? gravityDirection
                               : gravityDirection -
                                     platformNormalDir * (glm::dot(gravityDirection, platformNormalDir) / n2);
    const engine::Vec3 v = rbody->velocity();
    const float factor = glm::length(v) < 4 ? 1.5f : 1.0f;
    rbody->AddForce(fakeForceDir * power * factor, engine::ForceMode::Force);
    rbody->SetVelocity(v / 1.1f);
}
