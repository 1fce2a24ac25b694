/*
 * Answers segment tests against the registered meshes and spreads brush stamps over them. Both
 * paths filter by layer, then by world box, and only then do the costly work: a ray cast in the
 * mesh's local space, or a Paint call on the mesh. Stamps are numbered per canvas, so meshes with
 * a common texture take part in one application.
 */
#include "platform/paint/PaintService.h"

#include <cmath>
#include <limits>

#include "platform/geometry/Bvh.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// Does a + t * d for t in [0, maxT] pass through the box?
bool SegmentTouchesBox(const Bounds& b, Vec3 a, Vec3 d, float maxT) {
    // Each axis narrows the stretch [t0, t1] that lies inside the box. With a.x = 0, d.x = 10 and
    // a box from 2 to 4, [0, 1] becomes [0.2, 0.4]; an empty stretch means a miss.
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-30f) {
            if (a[i] < b.min[i] || a[i] > b.max[i]) return false;
            continue;
        }
        const float inv = 1.f / d[i];
        float n = (b.min[i] - a[i]) * inv, f = (b.max[i] - a[i]) * inv;
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

bool LayerIn(int layerMask, const GameObject* go) {
    // The unsigned cast keeps the shift free of sign bits: mask 5 admits layers 0 and 2, and -1
    // admits 0 to 31.
    return (static_cast<std::uint32_t>(layerMask) >> static_cast<unsigned>(go->layer())) & 1u;
}

} // namespace

bool PaintService::Linecast(Vec3 a, Vec3 b, int layerMask, PaintHit& hit) const {
    const Vec3 dir = b - a;
    const float len2 = glm::dot(dir, dir);
    // Written as a negated comparison so that NaN fails too.
    if (!(len2 > 1e-12f) || !std::isfinite(len2)) return false; // coinciding points: no segment
    float best = 1.f;
    PaintableMesh* bestMesh = nullptr;
    BvhHit bestHit;
    glm::mat3 bestInv{1};
    for (PaintableMesh* p : paintables_) {
        if (!LayerIn(layerMask, p->gameObject())) continue;
        Bounds wb;
        // best shrinks with each hit, so boxes that begin beyond the nearest hit so far are
        // skipped without a ray cast.
        if (!p->WorldBounds(wb) || !SegmentTouchesBox(wb, a, dir, best)) continue;
        const MeshPtr mesh = p->mesh();
        const auto bvh = GetBvh(*mesh);
        const Mat4& m = p->transform()->localToWorldMatrix();
        const glm::mat3 m3(m);
        const float det = glm::determinant(m3);
        // A transform flattened to a plane has no inverse to take the segment into local space.
        if (!(std::fabs(det) > 1e-30f)) continue;
        const glm::mat3 inv = glm::inverse(m3);
        // The segment's parameter is the same in local space, so distances compare directly.
        BvhHit h;
        if (bvh->Raycast(inv * (a - Vec3(m[3])), inv * dir, best, h)) {
            best = h.distance;
            bestMesh = p;
            bestHit = h;
            bestInv = inv;
        }
    }
    if (!bestMesh) return false;
    hit.point = a + dir * best;
    hit.distance = best * std::sqrt(len2);
    // Normals go through the inverse transpose; the plain matrix would tilt them off the surface
    // under uneven scale.
    Vec3 n = glm::transpose(bestInv) * bestHit.normal;
    const float nl = glm::length(n);
    n = nl > 0 ? n / nl : Vec3(0, 1, 0);
    hit.normal = glm::dot(n, dir) > 0 ? -n : n;
    hit.paintable = bestMesh;
    hit.triangle = bestHit.triangle;
    hit.textureCoord = Vec2(0);
    const MeshPtr mesh = bestMesh->mesh();
    const auto corners = GetBvh(*mesh)->TriangleCorners(bestHit.triangle);
    // A mesh with too few UVs still reports the hit, with texture coordinate (0, 0).
    if (corners[0] < mesh->uvs.size() && corners[1] < mesh->uvs.size() && corners[2] < mesh->uvs.size()) {
        const Vec2 w = bestHit.barycentric;
        hit.textureCoord = mesh->uvs[corners[0]] * (1 - w.x - w.y) + mesh->uvs[corners[1]] * w.x +
                           mesh->uvs[corners[2]] * w.y;
    }
    return true;
}

int PaintService::PaintSpheres(const SphereStamp& brush, std::span<const Vec3> centers, int layerMask) {
    if (!(brush.radius > 0) || !std::isfinite(brush.radius) || centers.empty()) return 0;
    const float r = brush.radius;
    // Meshes that share a texture share the stamp's application, so a texel they both cover
    // is blended once.
    started_.clear();
    int changed = 0;
    for (std::size_t i = 0; i < paintables_.size(); ++i) {
        PaintableMesh* p = paintables_[i];
        if (!LayerIn(layerMask, p->gameObject())) continue;
        Bounds wb;
        if (!p->WorldBounds(wb)) continue;
        // Growing the box by the radius reduces the reach test to a point in a box. It may let a
        // near miss through at the corners, but drops no mesh the sphere touches.
        wb.min -= Vec3(r);
        wb.max += Vec3(r);
        bool near = false;
        for (const Vec3& c : centers)
            near = near ||
                   (glm::all(glm::greaterThanEqual(c, wb.min)) && glm::all(glm::lessThanEqual(c, wb.max)));
        if (!near) continue;
        PaintCanvas* canvas = p->canvas();
        if (!canvas) continue;
        // Only the first mesh reached on a canvas begins the application; Paint then gets false so
        // that later meshes keep the same number.
        if (std::find(started_.begin(), started_.end(), canvas) == started_.end()) {
            canvas->BeginApplication();
            started_.push_back(canvas);
        }
        changed += p->Paint(brush, centers, false);
    }
    return changed;
}

void PaintService::AfterLateUpdate() {
    // Goes by index because a HitNow that registers another source may reallocate the vector,
    // which would break iterators.
    for (std::size_t i = 0; i < hitSources_.size(); ++i)
        hitSources_[i]->HitNow();
}

} // namespace engine
