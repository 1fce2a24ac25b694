/*
 * Bounds and ray tests for a collider made of one mesh or a list of them, both worked out in local
 * space on each mesh's hierarchy from GetBvh and then converted to world space. A non-empty
 * sharedMeshes replaces the single mesh from mesh().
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
    bool any = false;
    Bounds b;
    auto add = [&](const MeshPtr& m) {
        if (!m) return;
        const auto bvh = GetBvh(*m);
        if (bvh->empty()) return;
        // The first box replaces the default one, which would otherwise be merged into the result.
        if (!any) b = bvh->bounds();
        b.Encapsulate(bvh->bounds().min);
        b.Encapsulate(bvh->bounds().max);
        any = true;
    };
    if (sharedMeshes.empty()) {
        add(mesh());
    } else {
        for (const MeshPtr& m : sharedMeshes)
            add(m);
    }
    if (!any) return {};
    const Mat4& w = transform()->localToWorldMatrix();
    const glm::mat3 m3(w);
    const Vec3 c = Vec3(w * Vec4(b.Center(), 1.f));
    const Vec3 h = b.Size() * 0.5f;
    // Absolute axes give the tightest world box around the turned local box: half extents (2, 1,
    // 1) rotated 90 degrees about z become (1, 2, 1).
    const Vec3 e = glm::abs(m3[0]) * h.x + glm::abs(m3[1]) * h.y + glm::abs(m3[2]) * h.z;
    return {c - e, c + e};
}

bool MeshCollider::RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vec3 o, d;
    glm::mat3 inv;
    if (!ToLocal(ray, o, d, inv)) return false;
    BvhHit best;
    bool found = false;
    std::size_t before = 0; // triangles of the meshes tested so far
    // The local ray parameter still measures world distance, so the limit needs no conversion; it
    // shrinks with each hit to cut later searches short.
    float reach = maxDistance;
    auto test = [&](const MeshPtr& m) {
        if (!m) return;
        const auto bvh = GetBvh(*m);
        BvhHit h;
        // Only a nearer hit counts: a later mesh's equally near one leaves the earlier mesh's.
        if (!bvh->empty() && bvh->Raycast(o, d, reach, h) && (!found || h.distance < best.distance)) {
            best = h;
            // If the first mesh has 12 triangles, triangle 5 of the second is reported as 17.
            best.triangle += static_cast<std::uint32_t>(before);
            reach = h.distance;
            found = true;
        }
        // Counted for missed meshes too, or later triangle numbers would shift.
        before += bvh->triangleCount();
    };
    if (sharedMeshes.empty()) {
        test(mesh());
    } else {
        for (const MeshPtr& m : sharedMeshes)
            test(m);
    }
    if (!found) return false;
    hit.distance = best.distance;
    hit.point = ray.GetPoint(best.distance);
    const Vec3 n = NormalToWorld(inv, best.normal);
    hit.normal = glm::dot(n, ray.direction) > 0 ? -n : n;
    hit.triangleIndex = static_cast<int>(best.triangle);
    hit.barycentricCoordinate = best.barycentric;
    return true;
}

} // namespace engine
