#include "platform/paint/TexelMap.h"

#include <algorithm>
#include <limits>

#include "platform/base/Check.h"
#include "platform/geometry/Bvh.h"
#include "platform/paint/UvRaster.h"

namespace engine {

namespace {

struct Tile {
    std::uint32_t first, count;
    Vec3 bmin, bmax;
    std::uint32_t where = 0; // x | y << 16, in tiles
    Vec3 Centre() const { return (bmin + bmax) * 0.5f; }
};

// Fills nodes[slot] with the subtree over tiles [lo, hi); children are made side by side.
void BuildNode(std::vector<TexelMap::Node>& nodes, std::vector<std::uint32_t>& where,
               std::vector<Tile>& tiles, std::size_t slot, std::size_t lo, std::size_t hi) {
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
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(tiles.begin() + static_cast<std::ptrdiff_t>(lo),
                     tiles.begin() + static_cast<std::ptrdiff_t>(mid),
                     tiles.begin() + static_cast<std::ptrdiff_t>(hi),
                     [axis](const Tile& a, const Tile& b) { return a.Centre()[axis] < b.Centre()[axis]; });
    const auto children = static_cast<std::uint32_t>(nodes.size());
    nodes[slot] = {bmin, children, bmax, 0};
    nodes.resize(nodes.size() + 2);
    where.resize(nodes.size());
    BuildNode(nodes, where, tiles, children, lo, mid);
    BuildNode(nodes, where, tiles, children + 1, mid, hi);
}

} // namespace

std::shared_ptr<const TexelMap> TexelMap::Build(const Mesh& mesh, int width, int height, float seamMargin) {
    auto map = std::make_shared<TexelMap>();
    map->version_ = mesh.Version();
    map->width_ = width;
    map->height_ = height;
    map->margin_ = uvraster::SafeMargin(seamMargin);
    constexpr int kMaxSide = std::numeric_limits<std::uint16_t>::max() + 1;
    SM_CHECK_SAY_OR_RETURN(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide,
                           "TexelMap: a " + std::to_string(width) + "x" + std::to_string(height) +
                               " texture cannot be mapped; mesh '" + mesh.name + "' paints nothing into it",
                           map);
    const auto bvh = GetBvh(mesh);
    const int tilesX = (width + kTileSize - 1) / kTileSize;
    const int tilesY = (height + kTileSize - 1) / kTileSize;
    struct Entry {
        Vec3 point;
        std::uint32_t texel; // x | y << 16
    };
    auto tileOf = [tilesX](std::uint32_t texel) {
        return static_cast<std::size_t>((texel >> 16) / kTileSize) * static_cast<std::size_t>(tilesX) +
               (texel & 0xffffu) / kTileSize;
    };
    std::vector<Entry> raw;
    std::vector<std::uint32_t> perTile(static_cast<std::size_t>(tilesX) * tilesY + 1, 0);
    uvraster::ForEachMeshTexel(
        mesh, *bvh, width, height, map->margin_, [&](const uvraster::UvTriangle& r, int x, int y) {
            const Vec3 point =
                uvraster::SurfacePointAt(r, uvraster::TexelCentre(x), uvraster::TexelCentre(y));
            if (!uvraster::Finite(point)) return;
            const std::uint32_t texel = static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
            raw.push_back({point, texel});
            ++perTile[tileOf(texel) + 1];
        });
    if (raw.empty()) return map;
    for (std::size_t i = 1; i < perTile.size(); ++i)
        perTile[i] += perTile[i - 1];
    // Entries tile by tile: each tile's box first, then its points within the box.
    std::vector<Tile> boxes(perTile.size() - 1, Tile{0, 0, Vec3(std::numeric_limits<float>::max()),
                                                     Vec3(-std::numeric_limits<float>::max())});
    for (const Entry& e : raw) {
        Tile& box = boxes[tileOf(e.texel)];
        box.bmin = glm::min(box.bmin, e.point);
        box.bmax = glm::max(box.bmax, e.point);
    }
    for (auto* v : {&map->qx_, &map->qy_, &map->qz_})
        v->resize(raw.size());
    map->offsets_.resize(raw.size());
    std::vector<std::uint32_t> next(perTile.begin(), perTile.end() - 1);
    for (const Entry& e : raw) {
        const std::size_t tile = tileOf(e.texel);
        const std::uint32_t at = next[tile]++;
        const Tile& box = boxes[tile];
        const Vec3 step = TexelMap::Step({box.bmin, 0, box.bmax, 0});
        std::uint16_t* q[3] = {&map->qx_[at], &map->qy_[at], &map->qz_[at]};
        for (int axis = 0; axis < 3; ++axis) {
            const float v = step[axis] > 0 ? (e.point[axis] - box.bmin[axis]) / step[axis] : 0.f;
            *q[axis] = static_cast<std::uint16_t>(std::clamp(v + 0.5f, 0.f, 65535.f));
        }
        const std::uint32_t x = e.texel & 0xffffu, y = e.texel >> 16;
        map->offsets_[at] = static_cast<std::uint8_t>(x % kTileSize | (y % kTileSize) << 3);
    }
    std::vector<Tile> tiles;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (perTile[i + 1] > perTile[i])
            tiles.push_back({perTile[i], perTile[i + 1] - perTile[i], boxes[i].bmin, boxes[i].bmax,
                             static_cast<std::uint32_t>(i % static_cast<std::size_t>(tilesX)) |
                                 static_cast<std::uint32_t>(i / static_cast<std::size_t>(tilesX)) << 16});
    map->nodes_.reserve(2 * tiles.size());
    map->tiles_.reserve(2 * tiles.size());
    map->nodes_.resize(1);
    map->tiles_.resize(1);
    BuildNode(map->nodes_, map->tiles_, tiles, 0, 0, tiles.size());
    return map;
}

std::shared_ptr<const TexelMap> GetTexelMap(const Mesh& mesh, int width, int height, float seamMargin) {
    const float margin = uvraster::SafeMargin(seamMargin);
    auto& maps = mesh.texelMapCache;
    for (const auto& m : maps)
        if (m->Matches(mesh, width, height, margin)) return m;
    std::erase_if(maps, [&mesh](const auto& m) { return m->version() != mesh.Version(); });
    if (maps.size() >= 2) maps.erase(maps.begin());
    maps.push_back(TexelMap::Build(mesh, width, height, margin));
    return maps.back();
}

} // namespace engine
