/*
 * Builds a bounding volume hierarchy over a triangle list in resumable passes and finds the
 * nearest ray hit in it. BvhBuild owns a State whose phase and cursor record where work stopped;
 * Step, Take and the one-shot Bvh constructor all advance it through Run, so they yield the same
 * tree. The passes collect usable triangles as refs, find open edges from sorted keys, reorder the
 * refs while splitting nodes, and last copy the triangles in that order, so a leaf's range indexes
 * tris_ directly. Raycast walks the finished nodes, and GetBvh keeps one tree per mesh version.
 */
#include "platform/geometry/Bvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Centroid buckets per axis; Split weighs the 11 planes between them.
constexpr int kBins = 12;
constexpr std::uint32_t kLeafSize = 4;     // below this a node is always a leaf
constexpr std::uint32_t kMaxLeafSize = 16; // above this a node is always split
// Traversal needs a fixed stack: past this depth splits are forced to the median, which halves
// the count, so no path gets longer than kForceMedianDepth + 32 levels.
constexpr int kForceMedianDepth = 64;
// A popped inner node pushes at most two children, so the stack grows by at most one entry a
// level: the 96 levels above fit in 128. Raising kForceMedianDepth must keep that true.
constexpr int kStackSize = 128;

// One usable triangle during the build. Split permutes these records, and their final order
// becomes the leaf order; id keeps the source triangle number through the shuffling.
struct BuildRef {
    Vec3 bmin, bmax, centroid;
    std::uint32_t id;
};

// Half the surface area is enough because Split only compares areas or divides one by another. An
// empty, inverted box gives no meaningful result, so callers skip it.
float HalfArea(Vec3 mn, Vec3 mx) {
    const Vec3 e = mx - mn;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A zero direction component becomes a tiny one so that the slab test never sees 0 * inf.
Vec3 SafeInverse(Vec3 d) {
    // A component of 0 becomes 1e-30 and its inverse 1e30, still finite in a float. copysign keeps
    // the side, so -0 gives -1e30.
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
    // Sorting the two plane distances per axis makes the test independent of the direction's sign.
    const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    // The 0 clamps the entry for an origin inside the box, and maxT below cuts off boxes that
    // begin beyond the current nearest hit.
    const float tmin = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.f));
    const float tmax = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    return tmin <= tmax ? tmin : std::numeric_limits<float>::infinity();
}

} // namespace

// Checks the corners, then the edges, then the face, and returns from the first region whose signs
// match. The order matters: each later test relies on the earlier regions having been ruled out.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Voronoi regions of the triangle's corners, edges and face.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc is the unscaled weight of c; at or below 0, p is on or beyond edge ab. With a = (0,0,0),
    // b = (2,0,0), c = (0,2,0) and p = (1,-1,0): d1 = 2, d3 = -2, vc = -8, so the result is a + ab
    // * 2/4 = (1,0,0).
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
    // d4 - d3 is bp projected on the edge from b to c, and d5 - d6 is cp projected on the way
    // back; both nonnegative puts p between the two ends.
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const float den = (d4 - d3) + (d5 - d6);
        return den != 0 ? b + (c - b) * ((d4 - d3) / den) : b;
    }
    const float sum = va + vb + vc;
    // The three weights add up to the squared length of ab x ac, which is 0 for a collapsed
    // triangle; returning a corner avoids the division.
    if (sum == 0) return a;
    const float v = vb / sum, w = vc / sum;
    return a + ab * v + ac * w;
}

// The build's passes, in order: each triangle's box (and the root's), the edges' keys, their
// sort in runs and the runs' merges, each triangle's open edges, the splits (a node a task, from
// an explicit stack), and the triangles in leaf order.
struct BvhBuild::State {
    enum class Phase { Refs, EdgeKeys, SortRuns, MergeRuns, OpenEdges, Splits, Tris, Done };
    // A node already allocated in nodes_, and the half-open range [begin, end) of refs it has to
    // cover.
    struct Task {
        std::uint32_t node, begin, end;
        int depth;
    };
    // Edge keys are sorted this many at a time, then merged.
    static constexpr std::size_t kSortRun = 4096;

    std::span<const Vec3> positions;
    // Uses new because Bvh's default constructor is private: this nested type has access through
    // the friend declaration, std::make_shared would not.
    std::shared_ptr<Bvh> tree{new Bvh()};
    // Set only by the Mesh constructor; Keep refuses to cache a tree built from bare spans.
    bool fromMesh = false;
    std::uint32_t meshVersion = 0;
    Phase phase = Phase::Refs;
    std::vector<BuildRef> refs;
    std::vector<std::uint64_t> edges;
    std::vector<Task> tasks;
    // cursor is the next item of the current pass; run is the length of the key runs already
    // sorted while they are being merged.
    std::size_t cursor = 0, run = kSortRun;
    // Starts inverted so that the first triangle's box replaces both corners.
    Vec3 rootMin{std::numeric_limits<float>::max()}, rootMax{-std::numeric_limits<float>::max()};
    float pad = 0;

    std::size_t Triangles() const { return tree->corners_.size() / 3; }
    // The smaller index goes in the high half, so both directions of an edge give one key: 3 to 7
    // and 7 to 3 both become 3 << 32 | 7. The % 3 closes the loop from corner 2 to corner 0.
    std::uint64_t EdgeKey(const BuildRef& r, int e) const {
        const std::uint64_t a = tree->corners_[3 * r.id + e], b = tree->corners_[3 * r.id + (e + 1) % 3];
        return std::min(a, b) << 32 | std::max(a, b);
    }
    void Start() {
        // 7 sets all three edge bits. Triangles that the Refs pass leaves out are never visited
        // again and keep it, so they report every edge open.
        tree->openEdges_.assign(Triangles(), 7);
        refs.reserve(Triangles());
    }
    // Runs passes until about `work` units are spent; returns the units spent.
    std::size_t Run(std::size_t work);
    // One node of the tree; returns its cost.
    std::size_t Split(const Task& task);
    void AfterRefs();
    void AfterOpenEdges();
};

void BvhBuild::State::AfterRefs() {
    // Edges by vertex index: one used by two triangles is inside the mesh and inside a UV
    // island (seams duplicate their vertices).
    edges.reserve(refs.size() * 3);
    phase = Phase::EdgeKeys;
    cursor = 0;
}

// Frees the keys, which no later pass reads, and sets up the root. With no usable triangle the
// build ends here with nodes_ empty, so queries must check for triangles before reading the root.
void BvhBuild::State::AfterOpenEdges() {
    edges = {};
    Bvh& t = *tree;
    if (refs.empty()) {
        t.bounds_ = {};
        phase = Phase::Done;
        return;
    }
    // The public bounds stay tight; only the node boxes receive the pad.
    t.bounds_ = {rootMin, rootMax};
    // Boxes are padded a hair so that rounding in the slab test never loses a hit that the
    // triangle test would find (flat meshes give boxes with no thickness).
    const Vec3 ext = rootMax - rootMin;
    // Scales with the largest extent or coordinate, since float rounding grows with magnitude. A
    // mesh spanning -2 to 10 on its longest axis has extent 12 and gets a pad of 1.2e-4.
    pad = 1e-5f *
          std::max({ext.x, ext.y, ext.z, std::fabs(rootMin.x), std::fabs(rootMin.y), std::fabs(rootMin.z),
                    std::fabs(rootMax.x), std::fabs(rootMax.y), std::fabs(rootMax.z), 1e-6f});
    // Each leaf holds at least one triangle, so n triangles need at most 2n - 1 nodes and the
    // array never reallocates during the splits.
    t.nodes_.reserve(2 * refs.size());
    t.nodes_.push_back({});
    tasks = {{0, 0, static_cast<std::uint32_t>(refs.size()), 0}};
    phase = Phase::Splits;
}

// Fits the node's box, then either makes a leaf or partitions its range of refs in place at mid
// and queues both halves. Ranges of queued tasks never overlap, so no split disturbs another's
// triangles.
std::size_t BvhBuild::State::Split(const Task& task) {
    Bvh& t = *tree;
    Vec3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
    Vec3 cmin = bmin, cmax = bmax;
    for (std::uint32_t i = task.begin; i < task.end; ++i) {
        bmin = glm::min(bmin, refs[i].bmin);
        bmax = glm::max(bmax, refs[i].bmax);
        cmin = glm::min(cmin, refs[i].centroid);
        cmax = glm::max(cmax, refs[i].centroid);
    }
    Bvh::Node& node = t.nodes_[task.node];
    node.bmin = bmin - Vec3(pad);
    node.bmax = bmax + Vec3(pad);
    const std::uint32_t count = task.end - task.begin;
    // begin is a position in refs, and it stays valid for tris_ because the Tris pass copies refs
    // in their final order.
    auto makeLeaf = [&] {
        t.nodes_[task.node].first = task.begin;
        t.nodes_[task.node].count = count;
    };
    if (count <= kLeafSize) {
        makeLeaf();
        return count;
    }

    // Binned surface area heuristic over the centroids.
    int bestAxis = -1, bestSplit = 0;
    float bestCost = std::numeric_limits<float>::max();
    const Vec3 cext = cmax - cmin;
    // At the depth limit no plane is tried, bestAxis stays -1, and a large node falls through to
    // the median.
    if (task.depth < kForceMedianDepth) {
        for (int axis = 0; axis < 3; ++axis) {
            // With no centroid spread the scale would be infinite; the negated test also skips a
            // NaN extent.
            if (!(cext[axis] > 0.f)) continue;
            struct Bin {
                Vec3 bmin{std::numeric_limits<float>::max()}, bmax{-std::numeric_limits<float>::max()};
                std::uint32_t count = 0;
            };
            Bin bins[kBins];
            const float scale = kBins / cext[axis];
            for (std::uint32_t i = task.begin; i < task.end; ++i) {
                // With cmin 0 and an extent of 6 the scale is 2: a centroid at 2.6 goes to bin 5,
                // and the one at 6 computes 12 and is clamped to bin 11.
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
            // Sweeps from the right so that entry b describes bins b to 11 together. Entry 0 is
            // left unset, as the left sweep starts reading at 1.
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
                // A plane with nothing on one side is no split; skipping it ensures that the
                // chosen one leaves triangles on both sides.
                if (lc == 0 || rightCount[b + 1] == 0) continue;
                const float cost = HalfArea(lmin, lmax) * static_cast<float>(lc) +
                                   rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
                // The strict comparison keeps the first of equal costs, lowest axis and then
                // lowest plane, so equal input gives an equal tree.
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
    // Costs are counted in triangle tests: 1 for the extra node, plus each child's count weighted
    // by its share of the parent's area. Ten triangles in a half area of 10, split into two fives
    // of half area 4, give 1 + 40 / 10 = 5, which beats a leaf's 10.
    const float splitCost = parentArea > 0 ? 1.f + bestCost / parentArea : leafCost;
    if (bestAxis >= 0 && (splitCost < leafCost || count > kMaxLeafSize)) {
        const float scale = kBins / cext[bestAxis];
        auto it = std::partition(refs.begin() + task.begin, refs.begin() + task.end, [&](const BuildRef& r) {
            // Must stay the same formula as the binning above; otherwise triangles land on a
            // different side than the one they were counted on, and a side could end up empty.
            const int b =
                std::clamp(static_cast<int>((r.centroid[bestAxis] - cmin[bestAxis]) * scale), 0, kBins - 1);
            return b < bestSplit;
        });
        mid = static_cast<std::uint32_t>(it - refs.begin());
    } else if (count > kMaxLeafSize) {
        // No useful bin split (all centroids together, or too deep): halve by the median.
        int axis = 0;
        if (cext.y > cext[axis]) axis = 1;
        if (cext.z > cext[axis]) axis = 2;
        mid = task.begin + count / 2;
        // Splits by position rather than by value, so it makes progress even when all centroids
        // coincide: 17 triangles become 8 and 9.
        std::nth_element(
            refs.begin() + task.begin, refs.begin() + mid, refs.begin() + task.end,
            [axis](const BuildRef& a, const BuildRef& b) { return a.centroid[axis] < b.centroid[axis]; });
    }
    // mid is still at begin when neither branch ran, that is for 5 to 16 triangles that no plane
    // makes cheaper.
    if (mid == task.begin || mid == task.end) {
        makeLeaf();
        return 5 * static_cast<std::size_t>(count);
    }
    const auto left = static_cast<std::uint32_t>(t.nodes_.size());
    t.nodes_[task.node].first = left;
    t.nodes_[task.node].count = 0;
    // The siblings must be adjacent, because an inner node stores only the left index and Raycast
    // takes first + 1 as the right one.
    t.nodes_.push_back({});
    t.nodes_.push_back({});
    // The right half is pushed first so that the left is split next. The order fixes the node
    // numbering, which operator== compares.
    tasks.push_back({left + 1, mid, task.end, task.depth + 1});
    tasks.push_back({left, task.begin, mid, task.depth + 1});
    return 5 * static_cast<std::size_t>(count);
}

// Each turn of the loop does one slice of the current phase and leaves its position in the state,
// so the next call resumes there. A split, a key run or a merge is not cut, so a call can
// overshoot: splitting 10000 triangles uses about 50000 units even when work is 1000.
std::size_t BvhBuild::State::Run(std::size_t work) {
    Bvh& t = *tree;
    std::size_t used = 0;
    // How many items of a pass of `size` this call may take from the cursor on (at least one).
    auto take = [&](std::size_t size, std::size_t unit = 1) {
        // With 100 items left, work 500, used 440 and unit 12, this gives 60 / 12 = 5 items. The
        // minimum of one guarantees progress on a tiny budget, and an empty pass takes 0 and
        // finishes at once.
        return std::min(size - cursor, std::max<std::size_t>(1, work > used ? (work - used) / unit : 0));
    };
    while (phase != Phase::Done && used < work) {
        switch (phase) {
        case Phase::Refs: {
            const std::size_t n = Triangles(), end = cursor + take(n);
            for (std::size_t i = cursor; i < end; ++i) {
                const std::uint32_t ia = t.corners_[3 * i], ib = t.corners_[3 * i + 1],
                                    ic = t.corners_[3 * i + 2];
                // The indices are checked before any position is read; the Tris pass relies on
                // this and reads without checking again.
                if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) continue;
                const Vec3 a = positions[ia], b = positions[ib], c = positions[ic];
                if (!Finite(a) || !Finite(b) || !Finite(c)) continue;
                const Vec3 nrm = glm::cross(b - a, c - a);
                // The squared length is 0 for a collapsed triangle, or one so small that it
                // underflows. The negated form rejects NaN too.
                if (!(glm::dot(nrm, nrm) > 0.f)) continue;
                BuildRef r;
                r.bmin = glm::min(a, glm::min(b, c));
                r.bmax = glm::max(a, glm::max(b, c));
                r.centroid = (a + b + c) * (1.f / 3.f);
                r.id = static_cast<std::uint32_t>(i);
                refs.push_back(r);
                rootMin = glm::min(rootMin, r.bmin);
                rootMax = glm::max(rootMax, r.bmax);
            }
            used += end - cursor + 1;
            cursor = end;
            if (cursor == n) AfterRefs();
            break;
        }
        case Phase::EdgeKeys: {
            const std::size_t end = cursor + take(refs.size());
            for (std::size_t i = cursor; i < end; ++i)
                for (int e = 0; e < 3; ++e)
                    edges.push_back(EdgeKey(refs[i], e));
            used += end - cursor + 1;
            cursor = end;
            if (cursor == refs.size()) {
                phase = Phase::SortRuns;
                cursor = 0;
            }
            break;
        }
        case Phase::SortRuns: {
            // A run of keys costs about ten units a key.
            const std::size_t end = std::min(edges.size(), cursor + kSortRun);
            // Runs are sorted whole whatever budget is left, because the merges expect boundaries
            // at exact multiples of kSortRun.
            std::sort(edges.begin() + static_cast<std::ptrdiff_t>(cursor),
                      edges.begin() + static_cast<std::ptrdiff_t>(end));
            used += 10 * (end - cursor) + 1;
            cursor = end;
            if (cursor == edges.size()) {
                phase = Phase::MergeRuns;
                cursor = 0;
                run = kSortRun;
            }
            break;
        }
        case Phase::MergeRuns: {
            // Once a run spans the whole array the keys are sorted. 10000 keys start as runs of
            // 4096, 4096 and 1808, become 8192 and 1808, then 10000, and run = 16384 ends the
            // pass.
            if (run >= edges.size()) {
                phase = Phase::OpenEdges;
                cursor = 0;
                break;
            }
            const std::size_t mid = std::min(edges.size(), cursor + run),
                              end = std::min(edges.size(), cursor + 2 * run);
            std::inplace_merge(edges.begin() + static_cast<std::ptrdiff_t>(cursor),
                               edges.begin() + static_cast<std::ptrdiff_t>(mid),
                               edges.begin() + static_cast<std::ptrdiff_t>(end));
            used += end - cursor + 1;
            cursor = end;
            if (cursor == edges.size()) {
                cursor = 0;
                // Only after a full sweep over the array have all runs doubled in length.
                run *= 2;
            }
            break;
        }
        case Phase::OpenEdges: {
            // Three searches a triangle: about a dozen units.
            const std::size_t stop = cursor + take(refs.size(), 12);
            for (std::size_t i = cursor; i < stop; ++i) {
                std::uint8_t open = 0;
                for (int e = 0; e < 3; ++e) {
                    // The search needs the keys fully sorted. The range includes this triangle's
                    // own key, so a count of 1 means that no other usable triangle has the edge.
                    const auto range = std::equal_range(edges.begin(), edges.end(), EdgeKey(refs[i], e));
                    if (range.second - range.first < 2) open |= static_cast<std::uint8_t>(1u << e);
                }
                // Stored by source number, as the position in refs changes during the splits.
                t.openEdges_[refs[i].id] = open;
            }
            used += 12 * (stop - cursor) + 1;
            cursor = stop;
            if (cursor == refs.size()) AfterOpenEdges();
            break;
        }
        case Phase::Splits: {
            // No task left means that every node is final, and so is the order of refs.
            if (tasks.empty()) {
                // The reserve was for the worst case; a built tree has far fewer nodes, and every
                // prepared shoe keeps its trees for as long as it is kept.
                t.nodes_.shrink_to_fit();
                t.tris_.reserve(refs.size());
                t.triIds_.reserve(refs.size());
                phase = Phase::Tris;
                cursor = 0;
                break;
            }
            // Copied out because the task is popped and Split pushes new ones into the same
            // vector.
            const Task task = tasks.back();
            tasks.pop_back();
            used += Split(task) + 1;
            break;
        }
        case Phase::Tris: {
            const std::size_t end = cursor + take(refs.size());
            for (std::size_t k = cursor; k < end; ++k) {
                const std::size_t i = refs[k].id;
                const Vec3 a = positions[t.corners_[3 * i]], b = positions[t.corners_[3 * i + 1]],
                           c = positions[t.corners_[3 * i + 2]];
                // Stored as a corner and two edges, the form IntersectTri works on, so queries
                // need neither positions nor indices.
                t.tris_.push_back({a, b - a, c - a});
                t.triIds_.push_back(refs[k].id);
            }
            used += end - cursor + 1;
            cursor = end;
            if (cursor == refs.size()) {
                refs = {};
                phase = Phase::Done;
            }
            break;
        }
        case Phase::Done:
            break;
        }
    }
    return used;
}

// Copies the indices but only refers to the positions. An incomplete last triple is dropped: 8
// indices give 2 triangles.
BvhBuild::BvhBuild(std::span<const Vec3> positions, std::span<const std::uint32_t> indices)
    : state_(std::make_unique<State>()) {
    state_->positions = positions;
    state_->tree->corners_.assign(indices.begin(),
                                  indices.begin() + static_cast<std::ptrdiff_t>((indices.size() / 3) * 3));
    state_->Start();
}

BvhBuild::BvhBuild(const Mesh& mesh) : state_(std::make_unique<State>()) {
    state_->positions = mesh.positions;
    state_->tree->corners_ = mesh.AllIndices();
    state_->tree->corners_.resize(state_->tree->corners_.size() / 3 * 3);
    state_->fromMesh = true;
    // Remembered so that Keep can tell whether the mesh changed while the build was spread over
    // several calls.
    state_->meshVersion = mesh.Version();
    state_->Start();
}

// These three are defined here because unique_ptr needs the complete State to destroy it, and the
// header only declares it.
BvhBuild::~BvhBuild() = default;
BvhBuild::BvhBuild(BvhBuild&&) noexcept = default;
BvhBuild& BvhBuild::operator=(BvhBuild&&) noexcept = default;

// A build that was taken or moved from has no state and counts as done, so a loop over Step ends.
bool BvhBuild::done() const { return !state_ || state_->phase == State::Phase::Done; }

bool BvhBuild::Step(std::size_t work) {
    if (!done()) state_->Run(work);
    return done();
}

// Runs the remaining work without a limit, then gives up the tree and the state. A second call
// returns null.
std::shared_ptr<const Bvh> BvhBuild::Take() {
    if (!state_) return nullptr;
    state_->Run(std::numeric_limits<std::size_t>::max());
    std::shared_ptr<const Bvh> tree = std::move(state_->tree);
    state_.reset();
    return tree;
}

// The version must be read before Take, which destroys the state. The build is finished and used
// up even when the tree is not kept. Only version numbers are compared, so the mesh passed in has
// to be the one the build began with.
void BvhBuild::Keep(const Mesh& mesh) {
    const bool kept = state_ && state_->fromMesh && state_->meshVersion == mesh.Version();
    const std::uint32_t version = kept ? state_->meshVersion : 0;
    std::shared_ptr<const Bvh> tree = Take();
    if (!kept) return;
    mesh.bvhCache = std::move(tree);
    mesh.bvhVersion = version;
}

// Runs a whole build at once and moves the contents of its tree into this object; no mesh cache is
// involved.
Bvh::Bvh(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
    BvhBuild build(positions, indices);
    build.state_->Run(std::numeric_limits<std::size_t>::max());
    *this = std::move(*build.state_->tree);
    build.state_.reset();
}

// Makes a new tree on each call; GetBvh is the one that caches.
std::shared_ptr<const Bvh> Bvh::Build(const Mesh& mesh) { return BvhBuild(mesh).Take(); }

// Floats are compared exactly, which works because the build is deterministic for the same input.
// The four-iterator std::equal also returns false for arrays of different length.
bool Bvh::operator==(const Bvh& o) const {
    auto sameNodes = std::equal(
        nodes_.begin(), nodes_.end(), o.nodes_.begin(), o.nodes_.end(), [](const Node& a, const Node& b) {
            return a.bmin == b.bmin && a.bmax == b.bmax && a.first == b.first && a.count == b.count;
        });
    auto sameTris =
        std::equal(tris_.begin(), tris_.end(), o.tris_.begin(), o.tris_.end(),
                   [](const Tri& a, const Tri& b) { return a.v0 == b.v0 && a.e1 == b.e1 && a.e2 == b.e2; });
    return sameNodes && sameTris && corners_ == o.corners_ && triIds_ == o.triIds_ &&
           openEdges_ == o.openEdges_ && bounds_.min == o.bounds_.min && bounds_.max == o.bounds_.max;
}

// Möller-Trumbore test. best is both limit and result: a hit must be at or before it and then
// lowers it, so successive calls close in on the nearest triangle. The outputs are written only on
// a hit.
inline bool Bvh::IntersectTri(const Tri& t, Vec3 o, Vec3 d, float& best, float& u, float& v) {
    const Vec3 p = glm::cross(d, t.e2);
    const float det = glm::dot(t.e1, p);
    // The ray runs parallel to the triangle's plane. The sign of det is otherwise kept in inv,
    // which makes both faces count.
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

// Walks the tree depth first with `best` shrinking from maxT at every hit. hit is written only
// when the result is true.
bool Bvh::Raycast(Vec3 o, Vec3 d, float maxT, BvhHit& hit) const {
    // The emptiness test also guards nodes_[0], and the negated comparison refuses a NaN maxT.
    if (tris_.empty() || !Finite(o) || !Finite(d) || !(maxT >= 0.f)) return false;
    const Vec3 inv = SafeInverse(d);
    float best = maxT;
    std::int64_t bestTri = -1;
    float bu = 0, bv = 0;
    std::uint32_t stack[kStackSize];
    // Entry distance of the node in the same slot of stack, kept so that a node can be dropped
    // later without testing its box again.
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
                    // A position in leaf order; triIds_ turns it into the source number at the
                    // end.
                    bestTri = i;
                    bu = u;
                    bv = v;
                }
            }
            continue;
        }
        const Node& l = nodes_[node.first];
        const Node& r = nodes_[node.first + 1];
        // Passing best instead of maxT makes a child that begins behind the nearest hit count as
        // missed, so it is never pushed.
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
    // Normalizing cannot divide by zero, since triangles whose squared normal length is 0 never
    // enter the tree.
    hit.normal = glm::normalize(glm::cross(t.e1, t.e2));
    return true;
}

// Shares IntersectTri with Raycast but visits triangles in storage order. Among hits at the same
// distance the last one tested wins, so the two may name different triangles there.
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

// Rebuilds when the mesh has no tree or its version moved on. Holders of an earlier pointer keep
// the old tree alive, unchanged, until they ask again.
std::shared_ptr<const Bvh> GetBvh(const Mesh& mesh) {
    if (!mesh.bvhCache || mesh.bvhVersion != mesh.Version()) {
        mesh.bvhCache = Bvh::Build(mesh);
        mesh.bvhVersion = mesh.Version();
    }
    return mesh.bvhCache;
}

} // namespace engine
