/*
 * Finds the nearest collider along a ray and steps the rigid bodies. Raycast walks the registered
 * colliders, skips those outside the layer mask or whose world box is missed, and runs the exact
 * test on the rest; each hit shortens the reach for the colliders after it.
 */
#include "platform/physics/PhysicsService.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// Entry distance of the ray into the box, or a negative value when it misses within maxT.
float BoxEntry(const Bounds& b, const Ray& r, float maxT) {
    // Starting at 0 makes an origin inside the box return 0, which counts as reached. For a box
    // from x = 2 to 4 and a ray from 0 along +x the result is 2, or -1 when maxT is 1.
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(r.direction[i]) < 1e-30f) {
            if (r.origin[i] < b.min[i] || r.origin[i] > b.max[i]) return -1;
            continue;
        }
        const float inv = 1.f / r.direction[i];
        float n = (b.min[i] - r.origin[i]) * inv, f = (b.max[i] - r.origin[i]) * inv;
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return -1;
    }
    return t0;
}
} // namespace

bool PhysicsService::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    const float len = glm::length(ray.direction);
    // The negated comparison also catches a NaN length. An infinite maxDistance is allowed.
    if (!(len > 0) || !std::isfinite(len) || std::isnan(maxDistance) || maxDistance < 0) return false;
    const Ray r{ray.origin, ray.direction / len};
    if (!std::isfinite(r.origin.x) || !std::isfinite(r.origin.y) || !std::isfinite(r.origin.z)) return false;
    float best = maxDistance;
    bool found = false;
    for (Collider* c : colliders_) {
        const auto layer = static_cast<unsigned>(c->gameObject()->layer());
        if (!((static_cast<std::uint32_t>(layerMask) >> layer) & 1u)) continue;
        if (BoxEntry(c->worldBounds(), r, best) < 0) continue;
        RaycastHit h;
        // At equal distance the collider later in the list wins. The caller's hit is written only
        // on success.
        if (c->RaycastWorld(r, best, h) && h.distance <= best) {
            best = h.distance;
            h.collider = c;
            hit = h;
            found = true;
        }
    }
    return found;
}

void PhysicsService::FixedStep(float dt) {
    // A body's step moves only its own transform, so the list cannot change under the loop.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->Step(dt, gravity);
}

} // namespace engine
