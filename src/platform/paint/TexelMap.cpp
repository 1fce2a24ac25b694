/*
 * Works out which surface point each covered texel of a paint texture stands for, and sorts the
 * results into small tiles under a box hierarchy. A build runs as a chain of passes that share one
 * State: collect texels, box each tile, place and quantise the entries, then make the tree. Each
 * pass needs the finished result of the one before, and a work budget lets the chain stop and go
 * on later. Finished maps are kept in the mesh's own cache, where GetTexelMap looks before it
 * builds.
 */
#include "platform/paint/TexelMap.h"

#include <algorithm>
#include <limits>

#include "platform/base/Check.h"
#include "platform/geometry/Bvh.h"
#include "platform/paint/UvRaster.h"

namespace engine {

namespace {

// A leaf in the making: its range of entries, the box of their points and its place in the
// texture.
struct Tile {
    std::uint32_t first, count;
    Vec3 bmin, bmax;
    std::uint32_t where = 0; // x | y << 16, in tiles
    Vec3 Centre() const { return (bmin + bmax) * 0.5f; }
};

// Fills nodes[slot] with the subtree over tiles [lo, hi); children are made side by side.
void BuildNode(std::vector<TexelMap::Node>& nodes, std::vector<std::uint32_t>& where,
               std::vector<Tile>& tiles, std::size_t slot, std::size_t lo, std::size_t hi) {
    // Starts inside out, so the first tile sets both corners. The second box holds only the tiles'
    // centres and serves to choose the split axis.
    Vec3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
    Vec3 cmin = bmin, cmax = bmax;
    for (std::size_t i = lo; i < hi; ++i) {
        bmin = glm::min(bmin, tiles[i].bmin);
        bmax = glm::max(bmax, tiles[i].bmax);
        cmin = glm::min(cmin, tiles[i].Centre());
        cmax = glm::max(cmax, tiles[i].Centre());
    }
    if (hi - lo == 1) {
        nodes[slot] = {bmin, tiles[lo].first, bmax, tiles[lo].count};
        where[slot] = tiles[lo].where;
        return;
    }
    const Vec3 extent = cmax - cmin;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    // Splitting by count leaves neither half empty and keeps the tree shallow even when centres
    // coincide: five tiles become two and three.
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(tiles.begin() + static_cast<std::ptrdiff_t>(lo),
                     tiles.begin() + static_cast<std::ptrdiff_t>(mid),
                     tiles.begin() + static_cast<std::ptrdiff_t>(hi),
                     [axis](const Tile& a, const Tile& b) { return a.Centre()[axis] < b.Centre()[axis]; });
    const auto children = static_cast<std::uint32_t>(nodes.size());
    // Nodes are reached by index, not by a kept reference, because the resize below may move them.
    // Count 0 marks an inner node.
    nodes[slot] = {bmin, children, bmax, 0};
    nodes.resize(nodes.size() + 2);
    where.resize(nodes.size());
    BuildNode(nodes, where, tiles, children, lo, mid);
    BuildNode(nodes, where, tiles, children + 1, mid, hi);
}

} // namespace

// The map's passes: the texels of the mesh's triangles a band at a time, each tile's box, each
// entry's place and quantised point, and the tiles' hierarchy.
struct TexelMapBuild::State {
    enum class Phase { Texels, Boxes, Entries, Tree, Done };
    struct Entry {
        Vec3 point;
        std::uint32_t texel; // x | y << 16
    };

    // Not owned: the mesh must outlive the build.
    const Mesh* mesh = nullptr;
    std::shared_ptr<const Bvh> bvh;
    std::shared_ptr<TexelMap> map = std::make_shared<TexelMap>();
    Phase phase = Phase::Texels;
    int tilesX = 0, tilesY = 0;
    std::vector<Entry> raw;
    // perTile first counts each tile's entries one slot late, then holds where each tile starts;
    // next is the slot each tile fills next.
    std::vector<std::uint32_t> perTile, next;
    std::vector<Tile> boxes;
    std::uint32_t triangle = 0;
    // Next entry of raw to handle, set back to 0 between the passes that walk it.
    std::size_t cursor = 0;

    // Tiles are numbered row by row: with 4 tiles across, texel (13, 11) lies in tile column 1,
    // row 1, which is number 5.
    std::size_t TileOf(std::uint32_t texel) const {
        return static_cast<std::size_t>((texel >> 16) / TexelMap::kTileSize) *
                   static_cast<std::size_t>(tilesX) +
               (texel & 0xffffu) / TexelMap::kTileSize;
    }
    void Run(std::size_t work);
    void AfterTexels();
    void Tree();
};

void TexelMapBuild::State::AfterTexels() {
    // No texel covered: the map stays without nodes, which is what empty() reports.
    if (raw.empty()) {
        phase = Phase::Done;
        return;
    }
    // Running sums turn counts into starts: {0, 3, 0, 2} becomes {0, 3, 3, 5}, so tile 0 owns [0,
    // 3), tile 1 nothing and tile 2 [3, 5).
    for (std::size_t i = 1; i < perTile.size(); ++i)
        perTile[i] += perTile[i - 1];
    // Entries tile by tile: each tile's box first, then its points within the box.
    boxes.assign(perTile.size() - 1, Tile{0, 0, Vec3(std::numeric_limits<float>::max()),
                                          Vec3(-std::numeric_limits<float>::max())});
    for (auto* v : {&map->qx_, &map->qy_, &map->qz_})
        v->resize(raw.size());
    map->offsets_.resize(raw.size());
    next.assign(perTile.begin(), perTile.end() - 1);
    phase = Phase::Boxes;
    cursor = 0;
}

void TexelMapBuild::State::Tree() {
    std::vector<Tile> tiles;
    // Tiles without entries are left out, as their boxes are still inside out and would spoil the
    // boxes above them.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (perTile[i + 1] > perTile[i])
            tiles.push_back({perTile[i], perTile[i + 1] - perTile[i], boxes[i].bmin, boxes[i].bmax,
                             static_cast<std::uint32_t>(i % static_cast<std::size_t>(tilesX)) |
                                 static_cast<std::uint32_t>(i / static_cast<std::size_t>(tilesX)) << 16});
    // A binary tree over n leaves has 2n - 1 nodes, so this room is enough for the whole tree.
    map->nodes_.reserve(2 * tiles.size());
    map->tiles_.reserve(2 * tiles.size());
    map->nodes_.resize(1);
    map->tiles_.resize(1);
    BuildNode(map->nodes_, map->tiles_, tiles, 0, 0, tiles.size());
    raw = {};
    perTile = {};
    next = {};
    boxes = {};
    phase = Phase::Done;
}

void TexelMapBuild::State::Run(std::size_t work) {
    constexpr int kTile = TexelMap::kTileSize;
    while (phase != Phase::Done && work > 0) {
        switch (phase) {
        case Phase::Texels: {
            // Takes up the walk at the stored triangle and keeps the one to go on from; the pass
            // ends once that reaches the triangle count.
            triangle = uvraster::ForEachMeshTexelFrom(
                *mesh, *bvh, map->width_, map->height_, map->margin_, triangle, work,
                [&](const uvraster::UvTriangle& r, int x, int y) {
                    const Vec3 point =
                        uvraster::SurfacePointAt(r, uvraster::TexelCentre(x), uvraster::TexelCentre(y));
                    // A point that is not finite would spoil its tile's box and could not be
                    // quantised.
                    if (!uvraster::Finite(point)) return;
                    const std::uint32_t texel = static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y)
                                                                                    << 16;
                    raw.push_back({point, texel});
                    // Counted one slot late, so that the running sums give starts rather than
                    // ends.
                    ++perTile[TileOf(texel) + 1];
                });
            if (triangle >= bvh->triangleCount()) AfterTexels();
            break;
        }
        case Phase::Boxes: {
            const std::size_t end = std::min(raw.size(), cursor + std::max<std::size_t>(work, 1));
            for (std::size_t i = cursor; i < end; ++i) {
                Tile& box = boxes[TileOf(raw[i].texel)];
                box.bmin = glm::min(box.bmin, raw[i].point);
                box.bmax = glm::max(box.bmax, raw[i].point);
            }
            // The budget is unsigned; taking off no more than is left keeps it from wrapping
            // round.
            work -= std::min(work, end - cursor);
            cursor = end;
            if (cursor == raw.size()) {
                phase = Phase::Entries;
                cursor = 0;
            }
            break;
        }
        case Phase::Entries: {
            // About four units an entry.
            const std::size_t end = std::min(raw.size(), cursor + std::max<std::size_t>(work / 4, 1));
            for (std::size_t i = cursor; i < end; ++i) {
                const Entry& e = raw[i];
                const std::size_t tile = TileOf(e.texel);
                // Slots are handed out in the order of raw, so the result does not depend on how
                // the work was cut into steps.
                const std::uint32_t at = next[tile]++;
                const Tile& box = boxes[tile];
                const Vec3 step = TexelMap::Step({box.bmin, 0, box.bmax, 0});
                std::uint16_t* q[3] = {&map->qx_[at], &map->qy_[at], &map->qz_[at]};
                for (int axis = 0; axis < 3; ++axis) {
                    // An axis on which the tile is flat has step 0 and stores 0, avoiding a
                    // division by zero. On a box from 0 to 2, a point at 0.5 gives 16383.75 and is
                    // stored as 16384.
                    const float v = step[axis] > 0 ? (e.point[axis] - box.bmin[axis]) / step[axis] : 0.f;
                    *q[axis] = static_cast<std::uint16_t>(std::clamp(v + 0.5f, 0.f, 65535.f));
                }
                const std::uint32_t x = e.texel & 0xffffu, y = e.texel >> 16;
                // Texel (13, 11) is (5, 3) within its tile and is stored as 5 + 3 * 8 = 29.
                map->offsets_[at] = static_cast<std::uint8_t>(x % kTile | (y % kTile) << 3);
            }
            work -= std::min(work, 4 * (end - cursor));
            cursor = end;
            if (cursor == raw.size()) phase = Phase::Tree;
            break;
        }
        case Phase::Tree:
            // Charged before the call, because Tree() empties boxes. The tree is made in one go,
            // however little budget is left.
            work -= std::min(work, 16 * boxes.size());
            Tree();
            break;
        case Phase::Done:
            break;
        }
    }
}

TexelMapBuild::TexelMapBuild(const Mesh& mesh, int width, int height, float seamMargin)
    : state_(std::make_unique<State>()) {
    State& st = *state_;
    TexelMap& map = *st.map;
    st.mesh = &mesh;
    map.version_ = mesh.Version();
    map.width_ = width;
    map.height_ = height;
    map.margin_ = uvraster::SafeMargin(seamMargin);
    // 65536 texels a side, so that the largest coordinate, 65535, still fits the 16 bits it is
    // packed into.
    constexpr int kMaxSide = std::numeric_limits<std::uint16_t>::max() + 1;
    if (!SM_CHECK_SAY(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide,
                      "TexelMap: a " + std::to_string(width) + "x" + std::to_string(height) +
                          " texture cannot be mapped; mesh '" + mesh.name + "' paints nothing into it")) {
        // The map already carries its version, size and margin, so this empty one can be cached
        // and matched like others.
        st.phase = State::Phase::Done;
        return;
    }
    st.bvh = GetBvh(mesh);
    // Rounded up, so a partial tile at the edge counts: 20 texels make 3 tiles.
    st.tilesX = (width + TexelMap::kTileSize - 1) / TexelMap::kTileSize;
    st.tilesY = (height + TexelMap::kTileSize - 1) / TexelMap::kTileSize;
    st.perTile.assign(static_cast<std::size_t>(st.tilesX) * st.tilesY + 1, 0);
}

// Defaulted here, where State is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
TexelMapBuild::~TexelMapBuild() = default;
TexelMapBuild::TexelMapBuild(TexelMapBuild&&) noexcept = default;
TexelMapBuild& TexelMapBuild::operator=(TexelMapBuild&&) noexcept = default;

// A build that was moved from or already taken has no state and counts as done.
bool TexelMapBuild::done() const { return !state_ || state_->phase == State::Phase::Done; }

bool TexelMapBuild::Step(std::size_t work) {
    // A budget of 0 would never enter the loop, so each call is given at least 1.
    if (!done()) state_->Run(std::max<std::size_t>(work, 1));
    return done();
}

std::shared_ptr<const TexelMap> TexelMapBuild::Take() {
    // The map is handed over once; a second call gets null.
    if (!state_) return nullptr;
    state_->Run(std::numeric_limits<std::size_t>::max());
    std::shared_ptr<const TexelMap> map = std::move(state_->map);
    state_.reset();
    return map;
}

namespace {

// The mesh keeps the maps of its last two texture set-ups, of its current version.
void KeepWithMesh(const Mesh& mesh, std::shared_ptr<const TexelMap> map) {
    auto& maps = mesh.texelMapCache;
    std::erase_if(maps, [&mesh](const auto& m) { return m->version() != mesh.Version(); });
    // The front is the map kept longest. A lookup does not move a map back, so age decides here,
    // not use.
    if (maps.size() >= 2) maps.erase(maps.begin());
    maps.push_back(std::move(map));
}

} // namespace

void TexelMapBuild::Keep(const Mesh& mesh) {
    std::shared_ptr<const TexelMap> map = Take();
    // A map begun on an older version of the mesh is dropped. Either way the build is used up.
    if (!map || map->version() != mesh.Version()) return;
    for (const auto& m : mesh.texelMapCache)
        if (m->Matches(mesh, map->width_, map->height_, map->margin_)) return;
    KeepWithMesh(mesh, std::move(map));
}

std::shared_ptr<const TexelMap> TexelMap::Build(const Mesh& mesh, int width, int height, float seamMargin) {
    return TexelMapBuild(mesh, width, height, seamMargin).Take();
}

bool TexelMap::operator==(const TexelMap& o) const {
    const bool sameNodes = std::equal(
        nodes_.begin(), nodes_.end(), o.nodes_.begin(), o.nodes_.end(), [](const Node& a, const Node& b) {
            return a.bmin == b.bmin && a.bmax == b.bmax && a.first == b.first && a.count == b.count;
        });
    return sameNodes && qx_ == o.qx_ && qy_ == o.qy_ && qz_ == o.qz_ && offsets_ == o.offsets_ &&
           tiles_ == o.tiles_ && version_ == o.version_ && width_ == o.width_ && height_ == o.height_ &&
           margin_ == o.margin_;
}

std::shared_ptr<const TexelMap> GetTexelMap(const Mesh& mesh, int width, int height, float seamMargin) {
    // Maps store the clamped margin, so the lookup must compare with it too, or an out-of-range
    // margin would never match and would build anew each time.
    const float margin = uvraster::SafeMargin(seamMargin);
    auto& maps = mesh.texelMapCache;
    for (const auto& m : maps)
        if (m->Matches(mesh, width, height, margin)) return m;
    KeepWithMesh(mesh, TexelMap::Build(mesh, width, height, margin));
    // KeepWithMesh adds at the end, so the last map is the one just built.
    return maps.back();
}

} // namespace engine
