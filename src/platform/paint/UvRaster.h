// A mesh's UV triangles set up in texel space, for everything that walks their texels: the
// painter's texel maps, its brute-force reference and the mask fill. They all evaluate a texel
// through these same expressions, so they cover the same texels to the last bit.
//
// q is a texel centre (x + 0.5, y + 0.5). A triangle covers q when q lies inside it widened by
// the seam margin (in texels) along its open edges and by a sliver along the others. The
// surface point a covered texel stands for is the triangle's point at q, or, for a texel of the
// margin, at the triangle's point nearest to q in texture space: the margin repeats the paint of
// the island's edge and never stands for a place off the triangle, however thin the triangle is
// in texture space.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/geometry/Bvh.h"
#include "platform/resources/Mesh.h"

namespace engine::uvraster {

inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Interior edges get a sliver of margin too: a texel centre lying on a shared edge must pass
// at least one of the two triangles' tests whatever the rounding.
constexpr float kInteriorMargin = 0.01f;

// The seam margin as the painter uses it: 0 to 64 texels, none when not a number.
inline float SafeMargin(float m) { return std::isfinite(m) ? std::clamp(m, 0.f, 64.f) : 0.f; }

struct UvTriangle {
    float minX, maxX, minY, maxY; // UV box in texel units, widened by the margin
    // Edge i: inside the widened triangle when ea + eby qy + ebx qx >= 0 (the signed distance
    // to the edge plus that edge's margin).
    float ea[3], ebx[3], eby[3];
    // Weights of corners 1 and 2 at q: wa + wx qx + wy qy.
    float w1a, w1x, w1y, w2a, w2x, w2y;
    Vec2 t[3];         // corners in texel units
    Vec3 p0, p01, p02; // corner 0 and the edges to corners 1 and 2 on the surface
};

// False for a triangle without extent in texture space, or one whose numbers are not finite.
inline bool SetupUvTriangle(const Vec3 (&p)[3], const Vec2 (&t)[3], std::uint8_t openEdges, float margin,
                            UvTriangle& r) {
    const Vec2 e1 = t[1] - t[0], e2 = t[2] - t[0];
    const float area = Cross2(e1, e2);
    if (!(std::fabs(area) > 1e-8f) || !std::isfinite(area)) return false;
    const float sign = area > 0 ? 1.f : -1.f;
    for (int i = 0; i < 3; ++i) {
        const Vec2 a = t[i], b = t[(i + 1) % 3];
        const Vec2 e = b - a;
        const float len = std::sqrt(e.x * e.x + e.y * e.y);
        if (!(len > 0)) return false;
        const float k = sign / len;
        r.ebx[i] = -e.y * k;
        r.eby[i] = e.x * k;
        r.ea[i] = (e.y * a.x - e.x * a.y) * k + ((openEdges >> i) & 1 ? margin : kInteriorMargin);
    }
    const float inv = 1.f / area;
    r.w1x = e2.y * inv;
    r.w1y = -e2.x * inv;
    r.w1a = -(t[0].x * r.w1x + t[0].y * r.w1y);
    r.w2x = -e1.y * inv;
    r.w2y = e1.x * inv;
    r.w2a = -(t[0].x * r.w2x + t[0].y * r.w2y);
    for (int i = 0; i < 3; ++i)
        r.t[i] = t[i];
    r.p0 = p[0];
    r.p01 = p[1] - p[0];
    r.p02 = p[2] - p[0];
    const float widen = std::max(margin, kInteriorMargin);
    r.minX = std::min({t[0].x, t[1].x, t[2].x}) - widen;
    r.maxX = std::max({t[0].x, t[1].x, t[2].x}) + widen;
    r.minY = std::min({t[0].y, t[1].y, t[2].y}) - widen;
    r.maxY = std::max({t[0].y, t[1].y, t[2].y}) + widen;
    return std::isfinite(r.w1a) && std::isfinite(r.w2a) && Finite(r.p0) && Finite(r.p01) && Finite(r.p02);
}

inline bool Covers(const UvTriangle& r, float qx, float qy) {
    for (int i = 0; i < 3; ++i)
        if (!(r.ea[i] + r.eby[i] * qy + r.ebx[i] * qx >= 0.f)) return false;
    return true;
}

// The surface point a covered texel stands for (see the top of this file).
inline Vec3 SurfacePointAt(const UvTriangle& r, float qx, float qy) {
    float w1 = r.w1a + r.w1x * qx + r.w1y * qy;
    float w2 = r.w2a + r.w2x * qx + r.w2y * qy;
    if (!(w1 >= 0.f && w2 >= 0.f && w1 + w2 <= 1.f)) {
        const Vec3 c =
            ClosestPointOnTriangle(Vec3(qx, qy, 0), Vec3(r.t[0], 0), Vec3(r.t[1], 0), Vec3(r.t[2], 0));
        w1 = std::clamp(r.w1a + r.w1x * c.x + r.w1y * c.y, 0.f, 1.f);
        w2 = std::clamp(r.w2a + r.w2x * c.x + r.w2y * c.y, 0.f, 1.f - w1);
    }
    return r.p0 + w1 * r.p01 + w2 * r.p02;
}

struct TexelBox {
    int x0, x1, y0, y1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
};

inline TexelBox BoxOf(const UvTriangle& r, int width, int height) {
    return {std::max(0, static_cast<int>(std::floor(r.minX - 0.5f))),
            std::min(width - 1, static_cast<int>(std::ceil(r.maxX - 0.5f))),
            std::max(0, static_cast<int>(std::floor(r.minY - 0.5f))),
            std::min(height - 1, static_cast<int>(std::ceil(r.maxY - 0.5f)))};
}

inline float TexelCentre(int i) { return static_cast<float>(i) + 0.5f; }

// Corners of source triangle `tri` in the mesh's local space and in texel units; false when an
// index is out of range (the triangle paints nothing).
inline bool CornerData(const Mesh& mesh, const Bvh& bvh, std::uint32_t tri, Vec2 size, Vec3 (&p)[3],
                       Vec2 (&t)[3]) {
    if (tri >= bvh.triangleCount()) return false;
    const auto c = bvh.TriangleCorners(tri);
    for (int i = 0; i < 3; ++i) {
        if (c[i] >= mesh.positions.size() || c[i] >= mesh.uvs.size()) return false;
        p[i] = mesh.positions[c[i]];
        t[i] = mesh.uvs[c[i]] * size;
    }
    return true;
}

// Triangles without area on the surface are never painted (the hierarchy leaves them out), so
// they are no part of the mask either.
inline bool HasSurface(const Vec3 (&p)[3]) {
    const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    return glm::dot(n, n) > 0;
}

// Calls f(x, y) for every texel the triangle covers, row by row.
template <class F>
void ForEachCoveredTexel(const UvTriangle& r, int width, int height, F&& f) {
    const TexelBox box = BoxOf(r, width, height);
    for (int y = box.y0; y <= box.y1; ++y) {
        const float qy = TexelCentre(y);
        for (int x = box.x0; x <= box.x1; ++x)
            if (Covers(r, TexelCentre(x), qy)) f(x, y);
    }
}

// The walk below a band of triangles at a time: from triangle `first` on, until `work` (texels
// of the triangles' boxes, and a few for each triangle) is spent, at least one triangle.
// Returns the triangle to go on from (the triangle count once every one is done); `work` keeps
// what is left of it.
template <class F>
std::uint32_t ForEachMeshTexelFrom(const Mesh& mesh, const Bvh& bvh, int width, int height, float margin,
                                   std::uint32_t first, std::size_t& work, F&& f) {
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    const auto count = static_cast<std::uint32_t>(bvh.triangleCount());
    constexpr std::size_t kTriangleWork = 16;
    std::uint32_t tri = first;
    for (bool any = false; tri < count && (!any || work > 0); ++tri) {
        any = true;
        work -= std::min(work, kTriangleWork);
        Vec3 p[3];
        Vec2 uv[3];
        if (!CornerData(mesh, bvh, tri, size, p, uv) || !HasSurface(p)) continue;
        UvTriangle r;
        if (!SetupUvTriangle(p, uv, bvh.OpenEdges(tri), margin, r)) continue;
        const TexelBox box = BoxOf(r, width, height);
        if (!box.Empty())
            work -= std::min(work, static_cast<std::size_t>(box.x1 - box.x0 + 1) *
                                       static_cast<std::size_t>(box.y1 - box.y0 + 1));
        ForEachCoveredTexel(r, width, height, [&](int x, int y) { f(r, x, y); });
    }
    return tri;
}

// Calls f(r, x, y) for every texel of a width x height texture that a painted triangle of the
// mesh covers (its seam margin included), r being that triangle set up in texel space: the mask
// and the painter's map cover the same texels.
template <class F>
void ForEachMeshTexel(const Mesh& mesh, const Bvh& bvh, int width, int height, float margin, F&& f) {
    std::size_t work = static_cast<std::size_t>(-1);
    ForEachMeshTexelFrom(mesh, bvh, width, height, margin, 0, work, f);
}

} // namespace engine::uvraster
