/*
 * Gives a box its world bounds and its exact ray test. The test moves the ray into the object's
 * local space with ToLocal, where the box is axis-aligned, and intersects it with one slab per
 * axis. Only the normal has to be carried back, since the ray parameter is the same in both
 * spaces.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/scene/Transform.h"

namespace engine {

Bounds BoxCollider::worldBounds() const {
    const Mat4& m = transform()->localToWorldMatrix();
    const glm::mat3 m3(m);
    const Vec3 c = Vec3(m * Vec4(center_, 1.f));
    const Vec3 h = size_ * 0.5f;
    // Absolute matrix columns give the tightest enclosing box: a unit cube turned 45 degrees about
    // z gets e.x = 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
    const Vec3 e = glm::abs(m3[0]) * h.x + glm::abs(m3[1]) * h.y + glm::abs(m3[2]) * h.z;
    return {c - e, c + e};
}

bool BoxCollider::RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 o, d;
    glm::mat3 inv;
    if (!ToLocal(ray, o, d, inv)) return false;
    const Vec3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab would divide by zero; it only has to start between the two
        // faces.
        if (std::fabs(d[i]) < 1e-30f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        float s = -1; // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The slab entered last decides which face is struck, hence the normal.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
            side = s;
        }
        tExit = std::min(tExit, t1);
    }
    // Starting inside (entry behind the origin) is no hit: the box is a solid.
    if (axis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
    Vec3 n(0);
    n[axis] = side;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = NormalToWorld(inv, n);
    hit.triangleIndex = -1;
    hit.barycentricCoordinate = Vec2(0);
    return true;
}

} // namespace engine
