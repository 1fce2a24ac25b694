/*
 * Tests rays against a mesh's triangles by taking the ray into local space, querying the hierarchy
 * from GetBvh and turning the normal back to world space. The mesh is looked up on each call, so a
 * swapped mesh takes effect with the next query.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/geometry/Bvh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

MeshPtr MeshCollider::mesh() const {
    if (sharedMesh) return sharedMesh;
    auto* f = GetComponent<MeshFilter>();
    return f ? f->mesh : nullptr;
}

Bounds MeshCollider::worldBounds() const {
    const MeshPtr m = mesh();
    // RaycastWorld repeats these checks itself, so its result does not depend on the box returned
    // here.
    if (!m) return {};
    const auto bvh = GetBvh(*m);
    if (bvh->empty()) return {};
    const Mat4& w = transform()->localToWorldMatrix();
    const glm::mat3 m3(w);
    const Bounds& b = bvh->bounds();
    const Vec3 c = Vec3(w * Vec4(b.Center(), 1.f));
    const Vec3 h = b.Size() * 0.5f;
    const Vec3 e = glm::abs(m3[0]) * h.x + glm::abs(m3[1]) * h.y + glm::abs(m3[2]) * h.z;
    return {c - e, c + e};
}

bool MeshCollider::RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const MeshPtr m = mesh();
    if (!m) return false;
    const auto bvh = GetBvh(*m);
    Vec3 o, d;
    glm::mat3 inv;
    if (bvh->empty() || !ToLocal(ray, o, d, inv)) return false;
    BvhHit h;
    if (!bvh->Raycast(o, d, maxDistance, h)) return false;
    hit.distance = h.distance;
    hit.point = ray.GetPoint(h.distance);
    const Vec3 n = NormalToWorld(inv, h.normal);
    // A normal pointing along the ray is turned round: ray (0, 0, 1) with normal (0, 0, 1) reports
    // (0, 0, -1).
    hit.normal = glm::dot(n, ray.direction) > 0 ? -n : n;
    hit.triangleIndex = static_cast<int>(h.triangle);
    hit.barycentricCoordinate = h.barycentric;
    return true;
}

} // namespace engine
