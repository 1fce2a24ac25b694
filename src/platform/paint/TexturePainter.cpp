#include "platform/paint/TexturePainter.h"

#include "platform/paint/TexelMap.h"
#include "platform/paint/UvRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace engine {

namespace {

using uvraster::Finite;

struct Blender {
    Color32 target;
    float targetAlpha; // 0..1
    float opacity, hardness, invRadius;
    PaintBlendMode mode;
    bool opaqueFormat;
    // A hard, full-strength brush leaves one colour whatever was there (the game's brush).
    bool fixed = false;
    Color32 fixedColor;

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

// A colour's four bytes as one number, for comparing and copying it whole.
inline std::uint32_t Bits(Color32 c) {
    static_assert(sizeof(Color32) == sizeof(std::uint32_t));
    std::uint32_t u;
    std::memcpy(&u, &c, sizeof u);
    return u;
}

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

// Stamps painted in one pass at most: each texel measures its distance to each of them.
constexpr int kFusedStamps = 8;

// The stamps of one pass brought into the mesh's space. World distances come back through the
// placement's metric: |M d|^2 = d . (M^T M) d, for any invertible linear part M.
struct Centres {
    Vec3 local[kFusedStamps];
    int count = 0;
    float xx, yy, zz, xy2, xz2, yz2; // M^T M, its off-diagonal terms doubled
    // A turn and an even scale (how objects are placed in play): M^T M = scale2 I.
    bool even = false;
    float scale2 = 1;
    float r2 = 0;          // world radius squared
    float localRadius = 0; // a local sphere that holds each world sphere's preimage

    void SetPlacement(const glm::mat3& m) {
        const glm::mat3 g = glm::transpose(m) * m;
        xx = g[0][0];
        yy = g[1][1];
        zz = g[2][2];
        xy2 = 2 * g[0][1];
        xz2 = 2 * g[0][2];
        yz2 = 2 * g[1][2];
        const float tol = 1e-6f * (xx + yy + zz);
        even = std::fabs(xx - yy) <= tol && std::fabs(xx - zz) <= tol && std::fabs(xy2) <= tol &&
               std::fabs(xz2) <= tol && std::fabs(yz2) <= tol;
        scale2 = (xx + yy + zz) / 3;
    }
    // Squared world length of a local offset.
    [[gnu::always_inline]] float D2(float dx, float dy, float dz) const {
        if (even) return scale2 * (dx * dx + dy * dy + dz * dz);
        return xx * dx * dx + yy * dy * dy + zz * dz * dz + (xy2 * dx * dy + xz2 * dx * dz + yz2 * dy * dz);
    }
    // Is all of the box, in world terms, well inside the sphere of centre k? Only asked under an
    // even placement; the margin keeps every point's own test (rounding included) passing too.
    bool HoldsBox(int k, Vec3 bmin, Vec3 bmax) const {
        const Vec3 c = local[k];
        const Vec3 far = glm::max(c - bmin, bmax - c);
        return even && scale2 * glm::dot(far, far) <= r2 * (1.f - 1e-4f);
    }
};

// Squared world distance from a local surface point to the nearest centre. The map's painter
// measures a tile's points through the same expressions, a few lanes at a time, so it and the
// brute-force reference differ only by the map's keeping of points (1/65535 of a tile's box).
[[gnu::always_inline]] inline float NearestD2(const Centres& cs, Vec3 p) {
    float best = std::numeric_limits<float>::infinity();
    for (int k = 0; k < cs.count; ++k) {
        const float d2 = cs.D2(p.x - cs.local[k].x, p.y - cs.local[k].y, p.z - cs.local[k].z);
        best = d2 < best ? d2 : best;
    }
    return best;
}

// A texel the stamp changed: the tallies and the dirty box follow.
[[gnu::always_inline]] inline void Changed(Target& t, Color32 old, Color32 now, int x, int y) {
    if (t.report) t.canvas.Report(old, now);
    ++t.changed;
    t.minX = std::min(t.minX, x);
    t.maxX = std::max(t.maxX, x);
    t.minY = std::min(t.minY, y);
    t.maxY = std::max(t.maxY, y);
}

// Blends a texel that passed every test, once per application.
[[gnu::always_inline]] inline void BlendTexel(Target& t, const Blender& b, float d2, int x, int y) {
    const std::size_t idx = static_cast<std::size_t>(y) * t.width + x;
    if (t.marks[idx] == t.mark) return;
    t.marks[idx] = t.mark;
    const Color32 old = t.texels[idx];
    const Color32 now = b.fixed ? b.fixedColor : b.Apply(old, b.Strength(d2));
    if (Bits(now) == Bits(old)) return;
    t.texels[idx] = now;
    Changed(t, old, now, x, y);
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
    const float full = b.mode == PaintBlendMode::Replace ? b.opacity : b.opacity * b.targetAlpha;
    b.fixed = b.hardness >= 1.f && full >= 1.f;
    if (b.fixed) b.fixedColor = b.Apply({}, b.opacity);
    return b.opacity > 0;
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

bool UsableCenters(std::span<const Vec3> centers) {
    if (centers.empty()) return false;
    for (const Vec3& c : centers)
        if (!Finite(c)) return false;
    return true;
}

// Lanes of distances measured together: a tile's texels, or a slice of them.
constexpr std::uint32_t kChunk = 64;

// Distances from a slice of a leaf's points to the nearest centre, several lanes at a time.
void NearestD2s(const Centres& cs, Vec3 origin, Vec3 step, const std::uint16_t* qx, const std::uint16_t* qy,
                const std::uint16_t* qz, std::uint32_t n, float* best) {
    float x[kChunk], y[kChunk], z[kChunk];
    for (std::uint32_t i = 0; i < n; ++i) {
        x[i] = origin.x + step.x * static_cast<float>(qx[i]);
        y[i] = origin.y + step.y * static_cast<float>(qy[i]);
        z[i] = origin.z + step.z * static_cast<float>(qz[i]);
        best[i] = std::numeric_limits<float>::infinity();
    }
    for (int k = 0; k < cs.count; ++k) {
        const Vec3 c = cs.local[k];
        if (cs.even) {
            for (std::uint32_t i = 0; i < n; ++i) {
                const float dx = x[i] - c.x, dy = y[i] - c.y, dz = z[i] - c.z;
                const float d2 = cs.scale2 * (dx * dx + dy * dy + dz * dz);
                best[i] = d2 < best[i] ? d2 : best[i];
            }
        } else {
            for (std::uint32_t i = 0; i < n; ++i) {
                const float d2 = cs.D2(x[i] - c.x, y[i] - c.y, z[i] - c.z);
                best[i] = d2 < best[i] ? d2 : best[i];
            }
        }
    }
}

// The tiles of the map near a centre, and in them the texels within a sphere.
void PaintByMap(Target& out, const TexelMap& map, const Blender& blend, const Centres& cs) {
    if (map.empty()) return;
    // A copy the compiler can keep in registers: the texel and mark writes cannot reach it.
    Target t = out;
    Color32* const pixels = t.texels;
    std::uint32_t* const marks = t.marks;
    const std::uint32_t mark = t.mark;
    const auto width = static_cast<std::size_t>(t.width);
    const std::uint32_t fixed = Bits(blend.fixedColor);
    // The game's brush leaves one colour: a texel within a sphere needs no strength, only its
    // mark, its old colour and the new one.
    int tileX = 0, tileY = 0; // the leaf's first texel
    auto blendFixed = [&](std::uint8_t offset) {
        const int x = tileX + (offset & 7), y = tileY + (offset >> 3);
        const std::size_t idx = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
        if (marks[idx] == mark) return;
        marks[idx] = mark;
        const Color32 old = pixels[idx];
        if (Bits(old) == fixed) return;
        pixels[idx] = blend.fixedColor;
        Changed(t, old, blend.fixedColor, x, y);
    };
    const auto nodes = map.nodes();
    const std::uint16_t* qx = map.qx().data();
    const std::uint16_t* qy = map.qy().data();
    const std::uint16_t* qz = map.qz().data();
    const std::uint8_t* offsets = map.offsets().data();
    const float lr2 = cs.localRadius * cs.localRadius;
    float best[kChunk];
    std::uint32_t inside[kChunk];
    std::uint32_t stack[64];
    int sp = 0;
    stack[sp++] = 0;
    while (sp > 0) {
        const std::uint32_t at = stack[--sp];
        const TexelMap::Node& node = nodes[at];
        bool near = false;
        for (int k = 0; k < cs.count && !near; ++k)
            near = BoxDistanceSq(node.bmin, node.bmax, cs.local[k]) <= lr2;
        if (!near) continue;
        if (node.count == 0) {
            stack[sp++] = node.first + 1;
            stack[sp++] = node.first;
            continue;
        }
        const std::uint32_t end = node.first + node.count;
        const auto origin = map.TileOrigin(at);
        tileX = origin[0];
        tileY = origin[1];
        if (blend.fixed) {
            bool held = false;
            for (int k = 0; k < cs.count && !held; ++k)
                held = cs.HoldsBox(k, node.bmin, node.bmax);
            if (held) {
                for (std::uint32_t i = node.first; i < end; ++i)
                    blendFixed(offsets[i]);
                continue;
            }
        }
        for (std::uint32_t first = node.first; first < end; first += kChunk) {
            const std::uint32_t n = std::min(kChunk, end - first);
            NearestD2s(cs, node.bmin, TexelMap::Step(node), qx + first, qy + first, qz + first, n, best);
            // The texels within a sphere, gathered without a branch per texel: which of a tile's
            // texels pass follows no pattern the processor could predict.
            std::uint32_t m = 0;
            for (std::uint32_t i = 0; i < n; ++i) {
                inside[m] = i;
                m += best[i] <= cs.r2 ? 1u : 0u;
            }
            if (blend.fixed) {
                for (std::uint32_t j = 0; j < m; ++j)
                    blendFixed(offsets[first + inside[j]]);
                continue;
            }
            for (std::uint32_t j = 0; j < m; ++j) {
                const std::uint32_t i = inside[j];
                const std::uint8_t offset = offsets[first + i];
                BlendTexel(t, blend, best[i], tileX + (offset & 7), tileY + (offset >> 3));
            }
        }
    }
    out.changed = t.changed;
    out.minX = t.minX;
    out.maxX = t.maxX;
    out.minY = t.minY;
    out.maxY = t.maxY;
}

// Every triangle of the mesh, every texel of its UV box.
void PaintByBruteForce(Target& t, const PaintSurface& surface, const Blender& blend, const Centres& cs) {
    const float margin = uvraster::SafeMargin(surface.seamMargin);
    const Vec2 size(static_cast<float>(t.width), static_cast<float>(t.height));
    for (std::uint32_t tri = 0, e = static_cast<std::uint32_t>(surface.bvh->triangleCount()); tri < e;
         ++tri) {
        Vec3 p[3];
        Vec2 uv[3];
        if (!uvraster::CornerData(*surface.mesh, *surface.bvh, tri, size, p, uv) || !uvraster::HasSurface(p))
            continue;
        uvraster::UvTriangle r;
        if (!uvraster::SetupUvTriangle(p, uv, surface.bvh->OpenEdges(tri), margin, r)) continue;
        uvraster::ForEachCoveredTexel(r, t.width, t.height, [&](int x, int y) {
            const float d2 = NearestD2(
                cs, uvraster::SurfacePointAt(r, uvraster::TexelCentre(x), uvraster::TexelCentre(y)));
            if (d2 <= cs.r2) BlendTexel(t, blend, d2, x, y);
        });
    }
}

int Paint(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& brush,
          std::span<const Vec3> centers, bool newApplication, bool bruteForce) {
    if (!surface.mesh || !surface.bvh || surface.bvh->empty() || !UsableCenters(centers)) return 0;
    Texture2D& tex = canvas.texture();
    Blender blend;
    const glm::mat3 m3(surface.localToWorld);
    if (!MakeBlender(brush, tex, blend) || Flattened(m3)) return 0;
    canvas.Sync();
    if (newApplication) canvas.BeginApplication();
    Target t{canvas,      tex.Data(),   canvas.marks(),     canvas.application(),
             tex.width(), tex.height(), canvas.HasTallies()};
    const glm::mat3 inv3 = glm::inverse(m3);
    const Vec3 origin(surface.localToWorld[3]);
    Centres cs;
    cs.SetPlacement(m3);
    cs.r2 = brush.radius * brush.radius;
    cs.localRadius = LocalRadius(m3, inv3, brush.radius);
    const auto map =
        bruteForce ? nullptr : GetTexelMap(*surface.mesh, tex.width(), tex.height(), surface.seamMargin);
    for (std::size_t i = 0; i < centers.size(); i += kFusedStamps) {
        cs.count = static_cast<int>(std::min<std::size_t>(kFusedStamps, centers.size() - i));
        for (int k = 0; k < cs.count; ++k)
            cs.local[k] = inv3 * (centers[i + static_cast<std::size_t>(k)] - origin);
        if (map)
            PaintByMap(t, *map, blend, cs);
        else
            PaintByBruteForce(t, surface, blend, cs);
    }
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
    if (texture.format() == TextureFormat::RGB24) color.a = 255;
    const int w = texture.width();
    Color32* texels = texture.Data();
    int changed = 0;
    IntRect dirty;
    uvraster::ForEachMeshTexel(mesh, *GetBvh(mesh), w, texture.height(), uvraster::SafeMargin(seamMargin),
                               [&](const uvraster::UvTriangle&, int x, int y) {
                                   Color32& c = texels[static_cast<std::size_t>(y) * w + x];
                                   if (c == color) return;
                                   c = color;
                                   ++changed;
                                   dirty = dirty.Union({x, y, 1, 1});
                               });
    if (!dirty.Empty()) texture.MarkDirty(dirty);
    return changed;
}

} // namespace engine
