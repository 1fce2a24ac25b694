/*
 * Tests rays against a sphere directly in world space, without the local conversion, by solving a
 * quadratic for the ray parameter. The ray direction must be unit length, since the leading
 * coefficient is taken as 1.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float r) { radius_ = std::isfinite(r) ? std::max(0.f, r) : 0.f; }

Vec3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center_); }

float SphereCollider::worldRadius() const {
    const glm::mat3 m3(transform()->localToWorldMatrix());
    // Column lengths are the axis scales: radius 0.5 at scale (1, 2, 3) gives 1.5.
    return radius_ * std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
}

Bounds SphereCollider::worldBounds() const {
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    return {c - Vec3(r), c + Vec3(r)};
}

bool SphereCollider::RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    if (!(r > 0)) return false;
    const Vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    // Starting inside (cc <= 0) is no hit: the sphere is a solid.
    if (!(cc > 0) || b > 0) return false;
    // With the centre 5 ahead and radius 1, b = -5, cc = 24 and disc = 1, so t = 5 - 1 = 4, the
    // near side. A negative disc means the ray passes by.
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    hit.triangleIndex = -1;
    hit.barycentricCoordinate = Vec2(0);
    return true;
}

} // namespace engine
