#include "platform/paint/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace engine {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One triangle set up for rasterising in texel space, q being a texel centre (x + 0.5, y + 0.5).
struct TriRaster {
    float minX, maxX, minY, maxY; // UV box in texel units, widened by the margin
    // Edge i: inside the widened triangle when ea + ebx qx + eby qy >= 0 (the signed distance
    // to the edge plus that edge's margin).
    float ea[3], ebx[3], eby[3];
    Vec3 d0, gx, gy; // surface point minus the sphere centre: d0 + qx gx + qy gy
};

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Interior edges get a sliver of margin too: a texel centre lying on a shared edge must pass
// at least one of the two triangles' tests whatever the rounding.
constexpr float kInteriorMargin = 0.01f;

bool SetupTriangle(const Vec3 (&p)[3], const Vec2 (&t)[3], std::uint8_t openEdges, Vec3 center, float margin,
                   TriRaster& r) {
    const Vec2 e1 = t[1] - t[0], e2 = t[2] - t[0];
    const float area = Cross2(e1, e2);
    if (!(std::fabs(area) > 1e-8f) || !std::isfinite(area)) return false; // no extent in UV space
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
    // Barycentric weights of corners 1 and 2 are linear in q; so is the surface point.
    const float inv = 1.f / area;
    const Vec3 p01 = p[1] - p[0], p02 = p[2] - p[0];
    r.gx = (p01 * e2.y - p02 * e1.y) * inv;
    r.gy = (p02 * e1.x - p01 * e2.x) * inv;
    r.d0 = (p[0] - center) - t[0].x * r.gx - t[0].y * r.gy;
    const float widen = std::max(margin, kInteriorMargin);
    r.minX = std::min({t[0].x, t[1].x, t[2].x}) - widen;
    r.maxX = std::max({t[0].x, t[1].x, t[2].x}) + widen;
    r.minY = std::min({t[0].y, t[1].y, t[2].y}) - widen;
    r.maxY = std::max({t[0].y, t[1].y, t[2].y}) + widen;
    return Finite(r.gx) && Finite(r.gy) && Finite(r.d0);
}

struct Blender {
    Color32 target;
    float targetAlpha; // 0..1
    float opacity, hardness, invRadius;
    PaintBlendMode mode;
    bool opaqueFormat;

    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float s) {
        const float f = static_cast<float>(from);
        const float v = f + (static_cast<float>(to) - f) * s;
        // Never negative, so adding a half rounds to nearest; lround would cost a call.
        const float rounded = std::clamp(v, 0.f, 255.f) + 0.5f;
        return static_cast<std::uint8_t>(rounded);
    }

    float Strength(float d2) const {
        if (hardness >= 1.f) return opacity;
        const float t = std::sqrt(d2) * invRadius;
        if (t <= hardness) return opacity;
        return opacity * std::clamp((1.f - t) / (1.f - hardness), 0.f, 1.f);
    }

    Color32 Apply(Color32 old, float s) const {
        Color32 out;
        if (mode == PaintBlendMode::Replace) {
            if (s >= 1.f)
                out = target;
            else
                out = {Mix(old.r, target.r, s), Mix(old.g, target.g, s), Mix(old.b, target.b, s),
                       Mix(old.a, target.a, s)};
        } else {
            const float a = targetAlpha * s;
            if (a >= 1.f)
                out = {target.r, target.g, target.b, 255};
            else
                out = {Mix(old.r, target.r, a), Mix(old.g, target.g, a), Mix(old.b, target.b, a),
                       Mix(old.a, 255, a)};
        }
        if (opaqueFormat) out.a = 255;
        return out;
    }
};

struct Target {
    PaintCanvas& canvas;
    Color32* texels;
    std::uint32_t* marks;
    std::uint32_t mark;
    int width, height;
    bool report;
    int changed = 0;
    int minX = std::numeric_limits<int>::max(), minY = std::numeric_limits<int>::max(), maxX = -1, maxY = -1;
};

// Centres of the stamps painted together, as offsets from the first (whose offset is zero).
struct Centres {
    const Vec3* offset;
    int count;
};

// A texel's tests, one row at a time: the edge values and the surface offset at qx = 0, so
// each texel costs one multiply-add per value. The fast path and the brute-force reference
// evaluate texels through these same expressions, so they decide alike to the last bit.
struct Row {
    float c[3]; // edge i at the texel: c[i] + ebx[i] * qx >= 0 inside
    Vec3 e;     // surface point minus the first centre at the texel: e + qx * gx
};

inline Row MakeRow(const TriRaster& r, int y) {
    const float qy = static_cast<float>(y) + 0.5f;
    Row row;
    for (int i = 0; i < 3; ++i)
        row.c[i] = r.ea[i] + r.eby[i] * qy;
    row.e = r.d0 + qy * r.gy;
    return row;
}

inline bool EdgePass(const Row& row, const TriRaster& r, int i, int x) {
    return row.c[i] + r.ebx[i] * (static_cast<float>(x) + 0.5f) >= 0.f;
}

// Squared distance from the texel's surface point to the nearest centre.
inline float SurfaceD2(const Row& row, const TriRaster& r, const Centres& cs, int x) {
    const Vec3 d = row.e + (static_cast<float>(x) + 0.5f) * r.gx;
    float best = glm::dot(d, d);
    for (int k = 1; k < cs.count; ++k) {
        const Vec3 dk = d - cs.offset[k];
        best = std::min(best, glm::dot(dk, dk));
    }
    return best;
}

// Blends a texel that passed every test, once per application.
[[gnu::always_inline]] inline void BlendTexel(Target& t, const Blender& b, float d2, int x, int y) {
    const std::size_t idx = static_cast<std::size_t>(y) * t.width + x;
    if (t.marks[idx] == t.mark) return;
    t.marks[idx] = t.mark;
    const Color32 old = t.texels[idx];
    const Color32 now = b.Apply(old, b.Strength(d2));
    if (now == old) return;
    t.texels[idx] = now;
    if (t.report) t.canvas.Report(old, now);
    ++t.changed;
    t.minX = std::min(t.minX, x);
    t.maxX = std::max(t.maxX, x);
    t.minY = std::min(t.minY, y);
    t.maxY = std::max(t.maxY, y);
}

struct Box {
    int x0, x1, y0, y1;
};

Box TexelBox(const TriRaster& r, int width, int height) {
    return {std::max(0, static_cast<int>(std::floor(r.minX - 0.5f))),
            std::min(width - 1, static_cast<int>(std::ceil(r.maxX - 0.5f))),
            std::max(0, static_cast<int>(std::floor(r.minY - 0.5f))),
            std::min(height - 1, static_cast<int>(std::ceil(r.maxY - 0.5f)))};
}

// Texel x whose centre qx = x + 0.5 is nearest to q, kept within [lo, hi].
inline int TexelNear(float q, int lo, int hi) {
    const float x = q - 0.5f;
    if (!(x > static_cast<float>(lo))) return lo;
    if (!(x < static_cast<float>(hi))) return hi;
    return static_cast<int>(x);
}

void RasteriseFast(Target& t, const TriRaster& r, const Blender& b, const Centres& cs, float radius) {
    const float r2 = radius * radius;
    const Box box = TexelBox(r, t.width, t.height);
    if (box.x0 > box.x1 || box.y0 > box.y1) return;
    // Per triangle: the quadratic's leading term and the edges' slopes, inverted once.
    const float a = glm::dot(r.gx, r.gx);
    const float inv2a = a > 1e-30f ? 0.5f / a : 0.f;
    float invBx[3];
    for (int i = 0; i < 3; ++i)
        invBx[i] = r.ebx[i] != 0.f ? 1.f / r.ebx[i] : 0.f;
    for (int y = box.y0; y <= box.y1; ++y) {
        const Row row = MakeRow(r, y);
        // Texels of the row inside a sphere: |e + qx gx|^2 <= r^2 is a quadratic in qx. The
        // window (the union over the centres) is widened, a hair in value and a texel each
        // side, so that it holds every texel the per-texel test passes.
        int x0 = box.x0, x1 = box.x1;
        if (inv2a > 0.f) {
            float lo = std::numeric_limits<float>::max(), hi = -std::numeric_limits<float>::max();
            for (int k = 0; k < cs.count; ++k) {
                const Vec3 e = k == 0 ? row.e : row.e - cs.offset[k];
                const float ee = glm::dot(e, e);
                const float c = ee - r2 - 1e-4f * (ee + r2);
                const float bb = 2.f * glm::dot(e, r.gx);
                const float disc = bb * bb - 4.f * a * c;
                if (!(disc >= 0.f)) continue;
                const float sq = std::sqrt(disc);
                lo = std::min(lo, (-bb - sq) * inv2a);
                hi = std::max(hi, (-bb + sq) * inv2a);
            }
            if (!(hi >= static_cast<float>(x0) - 1.f && lo <= static_cast<float>(x1) + 2.f)) continue;
            x0 = std::max(x0, TexelNear(lo, x0, x1) - 1);
            x1 = std::min(x1, TexelNear(hi, x0, x1) + 1);
        }
        // Texels inside the widened triangle, exactly: an edge value only grows (or only falls)
        // along the row, so the passing texels are one run whose ends are found by stepping
        // from a close guess.
        for (int i = 0; i < 3 && x0 <= x1; ++i) {
            if (r.ebx[i] > 0.f) {
                int x = TexelNear(-row.c[i] * invBx[i], x0, x1 + 1);
                while (x > x0 && EdgePass(row, r, i, x - 1))
                    --x;
                while (x <= x1 && !EdgePass(row, r, i, x))
                    ++x;
                x0 = x;
            } else if (r.ebx[i] < 0.f) {
                int x = TexelNear(-row.c[i] * invBx[i], x0 - 1, x1);
                while (x < x1 && EdgePass(row, r, i, x + 1))
                    ++x;
                while (x >= x0 && !EdgePass(row, r, i, x))
                    --x;
                x1 = x;
            } else if (!EdgePass(row, r, i, x0)) {
                x1 = x0 - 1;
            }
        }
        for (int x = x0; x <= x1; ++x) {
            const float d2 = SurfaceD2(row, r, cs, x);
            if (d2 <= r2) BlendTexel(t, b, d2, x, y);
        }
    }
}

// Radius, in local units, of a local sphere that holds the world sphere's preimage.
float LocalRadius(const glm::mat3& m, const glm::mat3& inv, float radius) {
    const Vec3 c0 = m[0], c1 = m[1], c2 = m[2];
    const float l0 = glm::length(c0), l1 = glm::length(c1), l2 = glm::length(c2);
    const float tol = 1e-4f;
    if (std::fabs(glm::dot(c0, c1)) <= tol * l0 * l1 && std::fabs(glm::dot(c0, c2)) <= tol * l0 * l2 &&
        std::fabs(glm::dot(c1, c2)) <= tol * l1 * l2) {
        // Rotation and scale: the smallest axis scale shrinks the sphere the most.
        return radius / std::min({l0, l1, l2}) * (1.f + 2 * tol);
    }
    // Sheared: the Frobenius norm bounds the inverse's largest stretch.
    float f = 0;
    for (int i = 0; i < 3; ++i)
        f += glm::dot(inv[i], inv[i]);
    return radius * std::sqrt(f);
}

bool MakeBlender(const SphereStamp& s, const Texture2D& tex, Blender& b) {
    if (!(s.radius > 0) || !std::isfinite(s.radius)) return false;
    auto channel = [](float v) { return std::isfinite(v) ? Clamp01(v) : 0.f; };
    const Color c{channel(s.color.r), channel(s.color.g), channel(s.color.b), channel(s.color.a)};
    b.target = Color32::From(c);
    b.targetAlpha = c.a;
    b.opacity = std::isfinite(s.opacity) ? Clamp01(s.opacity) : 0.f;
    b.hardness = std::isfinite(s.hardness) ? Clamp01(s.hardness) : 1.f;
    b.invRadius = 1.f / s.radius;
    b.mode = s.blendMode;
    b.opaqueFormat = tex.format() == TextureFormat::RGB24;
    return b.opacity > 0;
}

bool CornerData(const Mesh& mesh, const Bvh& bvh, std::uint32_t tri, const Mat4& m, const Vec2& size,
                Vec3 (&p)[3], Vec2 (&t)[3]) {
    if (tri >= bvh.triangleCount()) return false;
    const auto c = bvh.TriangleCorners(tri);
    for (int i = 0; i < 3; ++i) {
        if (c[i] >= mesh.positions.size() || c[i] >= mesh.uvs.size()) return false;
        p[i] = Vec3(m * Vec4(mesh.positions[c[i]], 1.f));
        t[i] = mesh.uvs[c[i]] * size;
    }
    return true;
}

// Does the triangle itself (not only its seam margin) come within a sphere? Triangles that
// do not paint nothing, margin included, in the fast path and the reference alike.
bool Reaches(const Vec3 (&p)[3], const Vec3* centers, int count, float r2) {
    for (int k = 0; k < count; ++k) {
        const Vec3 q = ClosestPointOnTriangle(centers[k], p[0], p[1], p[2]) - centers[k];
        if (glm::dot(q, q) <= r2) return true;
    }
    return false;
}

void Finish(Target& t) {
    if (t.changed > 0)
        t.canvas.texture().MarkDirty({t.minX, t.minY, t.maxX - t.minX + 1, t.maxY - t.minY + 1});
    t.canvas.AcceptOwnWrites();
}

// A placement with no inverse (an axis scaled to zero) paints nothing: the world sphere
// cannot be brought into the mesh's space.
bool Flattened(const glm::mat3& m) {
    const float det = glm::determinant(m);
    return !(std::fabs(det) > 1e-30f) || !std::isfinite(det);
}

float SafeMargin(float m) { return std::isfinite(m) ? std::clamp(m, 0.f, 64.f) : 0.f; }

// Stamps painted in one pass at most: each texel measures its distance to each of them.
constexpr int kFusedStamps = 8;

bool UsableCenters(std::span<const Vec3> centers) {
    if (centers.empty()) return false;
    for (const Vec3& c : centers)
        if (!Finite(c)) return false;
    return true;
}

// One pass over up to kFusedStamps stamps of one brush, by the hierarchy or by brute force.
int PaintPass(Target& t, const PaintSurface& surface, const Blender& blend, float radius,
              std::span<const Vec3> centers, bool bruteForce) {
    const float margin = SafeMargin(surface.seamMargin);
    const float r2 = radius * radius;
    const Vec2 size(static_cast<float>(t.width), static_cast<float>(t.height));
    const int n = static_cast<int>(centers.size());
    Vec3 offsets[kFusedStamps];
    for (int k = 0; k < n; ++k)
        offsets[k] = centers[k] - centers[0];
    const Centres cs{offsets, n};
    const int before = t.changed;

    static thread_local std::vector<std::uint32_t> tris;
    tris.clear();
    if (bruteForce) {
        for (std::uint32_t i = 0, e = static_cast<std::uint32_t>(surface.bvh->triangleCount()); i < e; ++i)
            tris.push_back(i);
    } else {
        const glm::mat3 m3(surface.localToWorld);
        const glm::mat3 inv3 = glm::inverse(m3);
        const float localRadius = LocalRadius(m3, inv3, radius);
        for (const Vec3& c : centers)
            surface.bvh->QuerySphere(inv3 * (c - Vec3(surface.localToWorld[3])), localRadius, tris);
        if (n > 1) {
            std::sort(tris.begin(), tris.end());
            tris.erase(std::unique(tris.begin(), tris.end()), tris.end());
        }
    }
    for (const std::uint32_t tri : tris) {
        Vec3 p[3];
        Vec2 uv[3];
        if (!CornerData(*surface.mesh, *surface.bvh, tri, surface.localToWorld, size, p, uv)) continue;
        if (!bruteForce) {
            if (!Reaches(p, centers.data(), n, r2)) continue;
            TriRaster r;
            if (!SetupTriangle(p, uv, surface.bvh->OpenEdges(tri), centers[0], margin, r)) continue;
            RasteriseFast(t, r, blend, cs, radius);
            continue;
        }
        // The hierarchy leaves out triangles without area; so does the reference.
        const Vec3 nrm = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (!(glm::dot(nrm, nrm) > 0)) continue;
        TriRaster r;
        if (!SetupTriangle(p, uv, surface.bvh->OpenEdges(tri), centers[0], margin, r)) continue;
        // Every texel of the box is tested; whether the triangle reaches a sphere at all is
        // asked once, when the first texel passes.
        int reaches = -1;
        const Box box = TexelBox(r, t.width, t.height);
        for (int y = box.y0; y <= box.y1 && reaches != 0; ++y) {
            const Row row = MakeRow(r, y);
            for (int x = box.x0; x <= box.x1; ++x) {
                if (!EdgePass(row, r, 0, x) || !EdgePass(row, r, 1, x) || !EdgePass(row, r, 2, x)) continue;
                const float d2 = SurfaceD2(row, r, cs, x);
                if (!(d2 <= r2)) continue;
                if (reaches < 0) reaches = Reaches(p, centers.data(), n, r2) ? 1 : 0;
                if (reaches == 0) break;
                BlendTexel(t, blend, d2, x, y);
            }
        }
    }
    return t.changed - before;
}

int Paint(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& brush,
          std::span<const Vec3> centers, bool newApplication, bool bruteForce) {
    if (!surface.mesh || !surface.bvh || surface.bvh->empty() || !UsableCenters(centers)) return 0;
    Texture2D& tex = canvas.texture();
    Blender blend;
    if (!MakeBlender(brush, tex, blend) || Flattened(glm::mat3(surface.localToWorld))) return 0;
    canvas.Sync();
    if (newApplication) canvas.BeginApplication();
    Target t{canvas,      tex.Data(),   canvas.marks(),     canvas.application(),
             tex.width(), tex.height(), canvas.HasTallies()};
    for (std::size_t i = 0; i < centers.size(); i += kFusedStamps)
        PaintPass(t, surface, blend, brush.radius,
                  centers.subspan(i, std::min<std::size_t>(kFusedStamps, centers.size() - i)), bruteForce);
    Finish(t);
    return t.changed;
}

} // namespace

int PaintSphereOnMesh(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& stamp,
                      bool newApplication) {
    return Paint(canvas, surface, stamp, {&stamp.center, 1}, newApplication, false);
}

int PaintSpheresOnMesh(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& brush,
                       std::span<const Vec3> centers, bool newApplication) {
    return Paint(canvas, surface, brush, centers, newApplication, false);
}

int PaintSphereOnMeshBruteForce(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& stamp) {
    return Paint(canvas, surface, stamp, {&stamp.center, 1}, true, true);
}

int PaintSpheresOnMeshBruteForce(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& brush,
                                 std::span<const Vec3> centers) {
    return Paint(canvas, surface, brush, centers, true, true);
}

int FillMeshUvs(Texture2D& texture, const Mesh& mesh, Color32 color, float seamMargin) {
    const float margin = SafeMargin(seamMargin);
    if (texture.format() == TextureFormat::RGB24) color.a = 255;
    const auto bvh = GetBvh(mesh);
    const int w = texture.width(), h = texture.height();
    const Vec2 size(static_cast<float>(w), static_cast<float>(h));
    Color32* texels = texture.Data();
    int changed = 0;
    IntRect dirty;
    const Vec3 none[3] = {Vec3(0), Vec3(0), Vec3(0)};
    const auto count = static_cast<std::uint32_t>(bvh->triangleCount());
    for (std::uint32_t tri = 0; tri < count; ++tri) {
        Vec3 p[3];
        Vec2 uv[3];
        if (!CornerData(mesh, *bvh, tri, Mat4(1), size, p, uv)) continue;
        const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (!(glm::dot(n, n) > 0)) continue; // never painted, so not part of the mask either
        TriRaster r;
        if (!SetupTriangle(none, uv, bvh->OpenEdges(tri), Vec3(0), margin, r)) continue;
        const Box box = TexelBox(r, w, h);
        for (int y = box.y0; y <= box.y1; ++y) {
            const Row row = MakeRow(r, y);
            for (int x = box.x0; x <= box.x1; ++x) {
                if (!EdgePass(row, r, 0, x) || !EdgePass(row, r, 1, x) || !EdgePass(row, r, 2, x)) continue;
                Color32& c = texels[static_cast<std::size_t>(y) * w + x];
                if (c == color) continue;
                c = color;
                ++changed;
                dirty = dirty.Union({x, y, 1, 1});
            }
        }
    }
    if (!dirty.Empty()) texture.MarkDirty(dirty);
    return changed;
}

} // namespace engine
