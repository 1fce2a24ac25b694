#include "platform/geometry/Bvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kBins = 12;
constexpr std::uint32_t kLeafSize = 4;     // below this a node is always a leaf
constexpr std::uint32_t kMaxLeafSize = 16; // above this a node is always split
// Traversal needs a fixed stack: past this depth splits are forced to the median, which halves
// the count, so no path gets longer than kForceMedianDepth + 32 levels.
constexpr int kForceMedianDepth = 64;
constexpr int kStackSize = 128;

struct BuildRef {
    Vec3 bmin, bmax, centroid;
    std::uint32_t id;
};

float HalfArea(Vec3 mn, Vec3 mx) {
    const Vec3 e = mx - mn;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A triangle with its corners in range, finite and with area: one the tree holds.
bool Usable(std::span<const Vec3> positions, std::uint32_t ia, std::uint32_t ib, std::uint32_t ic) {
    if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) return false;
    const Vec3 a = positions[ia], b = positions[ib], c = positions[ic];
    if (!Finite(a) || !Finite(b) || !Finite(c)) return false;
    const Vec3 nrm = glm::cross(b - a, c - a);
    return glm::dot(nrm, nrm) > 0.f;
}

// A zero direction component becomes a tiny one so that the slab test never sees 0 * inf.
Vec3 SafeInverse(Vec3 d) {
    auto inv = [](float c) {
        constexpr float kTiny = 1e-30f;
        if (std::fabs(c) < kTiny) c = std::copysign(kTiny, c);
        return 1.f / c;
    };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

// Entry distance of the ray into the box, or +inf when it misses within [0, maxT].
inline float SlabEntry(Vec3 bmin, Vec3 bmax, Vec3 o, Vec3 inv, float maxT) {
    const Vec3 t1 = (bmin - o) * inv;
    const Vec3 t2 = (bmax - o) * inv;
    const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    const float tmin = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.f));
    const float tmax = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    return tmin <= tmax ? tmin : std::numeric_limits<float>::infinity();
}

} // namespace

Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Voronoi regions of the triangle's corners, edges and face.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const float den = d1 - d3;
        return den != 0 ? a + ab * (d1 / den) : a;
    }
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const float den = d2 - d6;
        return den != 0 ? a + ac * (d2 / den) : a;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const float den = (d4 - d3) + (d5 - d6);
        return den != 0 ? b + (c - b) * ((d4 - d3) / den) : b;
    }
    const float sum = va + vb + vc;
    if (sum == 0) return a;
    const float v = vb / sum, w = vc / sum;
    return a + ab * v + ac * w;
}

Bvh::Bvh(std::span<const Vec3> positions, std::span<const std::uint32_t> indices)
    : corners_(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>((indices.size() / 3) * 3)) {
    BuildTree(positions);
}

std::shared_ptr<const Bvh> Bvh::Build(const Mesh& mesh) {
    const std::vector<std::uint32_t> all = mesh.AllIndices();
    return std::make_shared<const Bvh>(mesh.positions, all);
}

void Bvh::BuildTree(std::span<const Vec3> positions) {
    const std::size_t n = corners_.size() / 3;
    std::vector<BuildRef> refs;
    refs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t ia = corners_[3 * i], ib = corners_[3 * i + 1], ic = corners_[3 * i + 2];
        if (!Usable(positions, ia, ib, ic)) continue;
        const Vec3 a = positions[ia], b = positions[ib], c = positions[ic];
        BuildRef r;
        r.bmin = glm::min(a, glm::min(b, c));
        r.bmax = glm::max(a, glm::max(b, c));
        r.centroid = (a + b + c) * (1.f / 3.f);
        r.id = static_cast<std::uint32_t>(i);
        refs.push_back(r);
    }
    openEdges_ = OpenEdgesOf(positions, corners_);
    if (refs.empty()) {
        bounds_ = {};
        return;
    }

    Vec3 rootMin(std::numeric_limits<float>::max()), rootMax(-std::numeric_limits<float>::max());
    for (const auto& r : refs) {
        rootMin = glm::min(rootMin, r.bmin);
        rootMax = glm::max(rootMax, r.bmax);
    }
    bounds_ = {rootMin, rootMax};
    // Boxes are padded a hair so that rounding in the slab test never loses a hit that the
    // triangle test would find (flat meshes give boxes with no thickness).
    const Vec3 ext = rootMax - rootMin;
    const float pad = 1e-5f * std::max({ext.x, ext.y, ext.z, std::fabs(rootMin.x), std::fabs(rootMin.y),
                                        std::fabs(rootMin.z), std::fabs(rootMax.x), std::fabs(rootMax.y),
                                        std::fabs(rootMax.z), 1e-6f});

    nodes_.reserve(2 * refs.size());
    nodes_.push_back({});
    struct Task {
        std::uint32_t node, begin, end;
        int depth;
    };
    std::vector<Task> tasks{{0, 0, static_cast<std::uint32_t>(refs.size()), 0}};
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        Vec3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
        Vec3 cmin = bmin, cmax = bmax;
        for (std::uint32_t i = task.begin; i < task.end; ++i) {
            bmin = glm::min(bmin, refs[i].bmin);
            bmax = glm::max(bmax, refs[i].bmax);
            cmin = glm::min(cmin, refs[i].centroid);
            cmax = glm::max(cmax, refs[i].centroid);
        }
        Node& node = nodes_[task.node];
        node.bmin = bmin - Vec3(pad);
        node.bmax = bmax + Vec3(pad);
        const std::uint32_t count = task.end - task.begin;
        auto makeLeaf = [&] {
            nodes_[task.node].first = task.begin;
            nodes_[task.node].count = count;
        };
        if (count <= kLeafSize) {
            makeLeaf();
            continue;
        }

        // Binned surface area heuristic over the centroids.
        int bestAxis = -1, bestSplit = 0;
        float bestCost = std::numeric_limits<float>::max();
        const Vec3 cext = cmax - cmin;
        if (task.depth < kForceMedianDepth) {
            for (int axis = 0; axis < 3; ++axis) {
                if (!(cext[axis] > 0.f)) continue;
                struct Bin {
                    Vec3 bmin{std::numeric_limits<float>::max()}, bmax{-std::numeric_limits<float>::max()};
                    std::uint32_t count = 0;
                };
                Bin bins[kBins];
                const float scale = kBins / cext[axis];
                for (std::uint32_t i = task.begin; i < task.end; ++i) {
                    int b = static_cast<int>((refs[i].centroid[axis] - cmin[axis]) * scale);
                    b = std::clamp(b, 0, kBins - 1);
                    bins[b].count++;
                    bins[b].bmin = glm::min(bins[b].bmin, refs[i].bmin);
                    bins[b].bmax = glm::max(bins[b].bmax, refs[i].bmax);
                }
                float rightArea[kBins];
                std::uint32_t rightCount[kBins];
                Vec3 rmin(std::numeric_limits<float>::max()), rmax(-std::numeric_limits<float>::max());
                std::uint32_t rc = 0;
                for (int b = kBins - 1; b > 0; --b) {
                    rc += bins[b].count;
                    if (bins[b].count) {
                        rmin = glm::min(rmin, bins[b].bmin);
                        rmax = glm::max(rmax, bins[b].bmax);
                    }
                    rightCount[b] = rc;
                    rightArea[b] = rc ? HalfArea(rmin, rmax) : 0.f;
                }
                Vec3 lmin(std::numeric_limits<float>::max()), lmax(-std::numeric_limits<float>::max());
                std::uint32_t lc = 0;
                for (int b = 0; b < kBins - 1; ++b) {
                    lc += bins[b].count;
                    if (bins[b].count) {
                        lmin = glm::min(lmin, bins[b].bmin);
                        lmax = glm::max(lmax, bins[b].bmax);
                    }
                    if (lc == 0 || rightCount[b + 1] == 0) continue;
                    const float cost = HalfArea(lmin, lmax) * static_cast<float>(lc) +
                                       rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
                    if (cost < bestCost) {
                        bestCost = cost;
                        bestAxis = axis;
                        bestSplit = b + 1;
                    }
                }
            }
        }

        std::uint32_t mid = task.begin;
        const float parentArea = HalfArea(bmin, bmax);
        const float leafCost = static_cast<float>(count);
        const float splitCost = parentArea > 0 ? 1.f + bestCost / parentArea : leafCost;
        if (bestAxis >= 0 && (splitCost < leafCost || count > kMaxLeafSize)) {
            const float scale = kBins / cext[bestAxis];
            auto it =
                std::partition(refs.begin() + task.begin, refs.begin() + task.end, [&](const BuildRef& r) {
                    const int b = std::clamp(
                        static_cast<int>((r.centroid[bestAxis] - cmin[bestAxis]) * scale), 0, kBins - 1);
                    return b < bestSplit;
                });
            mid = static_cast<std::uint32_t>(it - refs.begin());
        } else if (count > kMaxLeafSize) {
            // No useful bin split (all centroids together, or too deep): halve by the median.
            int axis = 0;
            if (cext.y > cext[axis]) axis = 1;
            if (cext.z > cext[axis]) axis = 2;
            mid = task.begin + count / 2;
            std::nth_element(
                refs.begin() + task.begin, refs.begin() + mid, refs.begin() + task.end,
                [axis](const BuildRef& a, const BuildRef& b) { return a.centroid[axis] < b.centroid[axis]; });
        }
        if (mid == task.begin || mid == task.end) {
            makeLeaf();
            continue;
        }
        const auto left = static_cast<std::uint32_t>(nodes_.size());
        nodes_[task.node].first = left;
        nodes_[task.node].count = 0;
        nodes_.push_back({});
        nodes_.push_back({});
        tasks.push_back({left + 1, mid, task.end, task.depth + 1});
        tasks.push_back({left, task.begin, mid, task.depth + 1});
    }
    // The reserve above is for the worst case; a built tree has far fewer nodes, and every
    // prepared shoe keeps its trees for as long as it is kept.
    nodes_.shrink_to_fit();

    tris_.reserve(refs.size());
    triIds_.reserve(refs.size());
    for (const auto& r : refs) {
        const std::size_t i = r.id;
        const Vec3 a = positions[corners_[3 * i]], b = positions[corners_[3 * i + 1]],
                   c = positions[corners_[3 * i + 2]];
        tris_.push_back({a, b - a, c - a});
        triIds_.push_back(r.id);
    }
}

inline bool Bvh::IntersectTri(const Tri& t, Vec3 o, Vec3 d, float& best, float& u, float& v) {
    const Vec3 p = glm::cross(d, t.e2);
    const float det = glm::dot(t.e1, p);
    if (det == 0.f) return false;
    const float inv = 1.f / det;
    const Vec3 s = o - t.v0;
    const float uu = glm::dot(s, p) * inv;
    // Written so that a NaN fails every test.
    if (!(uu >= 0.f && uu <= 1.f)) return false;
    const Vec3 q = glm::cross(s, t.e1);
    const float vv = glm::dot(d, q) * inv;
    if (!(vv >= 0.f && uu + vv <= 1.f)) return false;
    const float tt = glm::dot(t.e2, q) * inv;
    if (!(tt >= 0.f && tt <= best)) return false;
    best = tt;
    u = uu;
    v = vv;
    return true;
}

bool Bvh::Raycast(Vec3 o, Vec3 d, float maxT, BvhHit& hit) const {
    if (tris_.empty() || !Finite(o) || !Finite(d) || !(maxT >= 0.f)) return false;
    const Vec3 inv = SafeInverse(d);
    float best = maxT;
    std::int64_t bestTri = -1;
    float bu = 0, bv = 0;
    std::uint32_t stack[kStackSize];
    float entry[kStackSize];
    int sp = 0;
    const float rootEntry = SlabEntry(nodes_[0].bmin, nodes_[0].bmax, o, inv, best);
    if (rootEntry == std::numeric_limits<float>::infinity()) return false;
    entry[sp] = rootEntry;
    stack[sp++] = 0;
    while (sp > 0) {
        --sp;
        if (entry[sp] > best) continue; // a nearer hit was found after this node was queued
        const Node& node = nodes_[stack[sp]];
        if (node.count) {
            for (std::uint32_t i = node.first, e = node.first + node.count; i < e; ++i) {
                float u, v;
                if (IntersectTri(tris_[i], o, d, best, u, v)) {
                    bestTri = i;
                    bu = u;
                    bv = v;
                }
            }
            continue;
        }
        const Node& l = nodes_[node.first];
        const Node& r = nodes_[node.first + 1];
        float tl = SlabEntry(l.bmin, l.bmax, o, inv, best);
        float tr = SlabEntry(r.bmin, r.bmax, o, inv, best);
        std::uint32_t nearIdx = node.first, farIdx = node.first + 1;
        if (tr < tl) {
            std::swap(tl, tr);
            std::swap(nearIdx, farIdx);
        }
        // The nearer child goes on top so it is searched first and shortens `best` for the other.
        if (tr != std::numeric_limits<float>::infinity()) {
            entry[sp] = tr;
            stack[sp++] = farIdx;
        }
        if (tl != std::numeric_limits<float>::infinity()) {
            entry[sp] = tl;
            stack[sp++] = nearIdx;
        }
    }
    if (bestTri < 0) return false;
    const Tri& t = tris_[static_cast<std::size_t>(bestTri)];
    hit.distance = best;
    hit.triangle = triIds_[static_cast<std::size_t>(bestTri)];
    hit.barycentric = {bu, bv};
    hit.normal = glm::normalize(glm::cross(t.e1, t.e2));
    return true;
}

bool Bvh::RaycastBruteForce(Vec3 o, Vec3 d, float maxT, BvhHit& hit) const {
    if (tris_.empty() || !Finite(o) || !Finite(d) || !(maxT >= 0.f)) return false;
    float best = maxT, bu = 0, bv = 0;
    std::int64_t bestTri = -1;
    for (std::size_t i = 0; i < tris_.size(); ++i) {
        float u, v;
        if (IntersectTri(tris_[i], o, d, best, u, v)) {
            bestTri = static_cast<std::int64_t>(i);
            bu = u;
            bv = v;
        }
    }
    if (bestTri < 0) return false;
    const Tri& t = tris_[static_cast<std::size_t>(bestTri)];
    hit.distance = best;
    hit.triangle = triIds_[static_cast<std::size_t>(bestTri)];
    hit.barycentric = {bu, bv};
    hit.normal = glm::normalize(glm::cross(t.e1, t.e2));
    return true;
}

std::vector<std::uint8_t> OpenEdgesOf(std::span<const Vec3> positions,
                                      std::span<const std::uint32_t> corners) {
    const std::size_t n = corners.size() / 3;
    std::vector<std::uint32_t> usable;
    usable.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (Usable(positions, corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]))
            usable.push_back(static_cast<std::uint32_t>(i));
    // Edges by vertex index: one used by two triangles is inside the mesh and inside a UV
    // island (seams duplicate their vertices).
    std::vector<std::uint8_t> openEdges(n, 7);
    const auto key = [&](std::uint32_t tri, int e) {
        const std::uint64_t a = corners[3 * tri + e], b = corners[3 * tri + (e + 1) % 3];
        return std::min(a, b) << 32 | std::max(a, b);
    };
    std::vector<std::uint64_t> edges;
    edges.reserve(usable.size() * 3);
    for (std::uint32_t tri : usable)
        for (int e = 0; e < 3; ++e)
            edges.push_back(key(tri, e));
    std::sort(edges.begin(), edges.end());
    for (std::uint32_t tri : usable) {
        std::uint8_t open = 0;
        for (int e = 0; e < 3; ++e) {
            const auto range = std::equal_range(edges.begin(), edges.end(), key(tri, e));
            if (range.second - range.first < 2) open |= static_cast<std::uint8_t>(1u << e);
        }
        openEdges[tri] = open;
    }
    return openEdges;
}

MeshTriangles::MeshTriangles(const Mesh& mesh) : corners_(mesh.AllIndices()) {
    corners_.resize(corners_.size() / 3 * 3);
    openEdges_ = OpenEdgesOf(mesh.positions, corners_);
}

std::shared_ptr<const Bvh> GetBvh(const Mesh& mesh) {
    if (!mesh.bvhCache || mesh.bvhVersion != mesh.Version()) {
        mesh.bvhCache = Bvh::Build(mesh);
        mesh.bvhVersion = mesh.Version();
    }
    return mesh.bvhCache;
}

} // namespace engine
