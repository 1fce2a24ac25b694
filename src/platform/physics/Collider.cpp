/*
 * Keeps colliders registered with the world's physics service while they are enabled, and converts
 * between world and local space for ray tests: ToLocal yields the inverse matrix that
 * NormalToWorld needs afterwards.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

void Collider::EngineEnable() { gameObject()->world().Service<PhysicsService>().Register(this); }

void Collider::EngineDisable() {
    if (auto* s = gameObject()->world().FindService<PhysicsService>()) s->Unregister(this);
}

bool Collider::ToLocal(const Ray& ray, Vec3& origin, Vec3& direction, glm::mat3& inverse) const {
    const Mat4& m = transform()->localToWorldMatrix();
    const glm::mat3 m3(m);
    const float det = glm::determinant(m3);
    if (!(std::fabs(det) > 1e-30f) || !std::isfinite(det)) return false; // scaled flat: nothing to hit
    inverse = glm::inverse(m3);
    origin = inverse * (ray.origin - Vec3(m[3]));
    // Not normalised, so the parameter stays a world distance: at scale 2 a face 4 units away lies
    // 2 away locally, the direction has length 0.5, and t is still 4.
    direction = inverse * ray.direction;
    return true;
}

Vec3 Collider::NormalToWorld(const glm::mat3& inverse, Vec3 localNormal) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    const Vec3 n = glm::transpose(inverse) * localNormal;
    const float l = glm::length(n);
    return l > 0 ? n / l : Vec3(0, 1, 0);
}

} // namespace engine
