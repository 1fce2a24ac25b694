// Where a mesh lies in its paint texture, texel by texel: for every texel its UV triangles cover
// (seam margin included), the surface point in the mesh's local space that the texel stands for.
//
// A stamp then costs what the texels near it cost: texels are grouped in small tiles of the
// texture, each with the box of its surface points, under a hierarchy of those boxes; a stamp
// visits the tiles near its spheres and measures each of their texels. A texel covered by two
// triangles (a shared edge, or margins that overlap) has an entry for each.
//
// One map per mesh version, texture size and seam margin, built on first use (GetTexelMap) or
// ahead of play on the threads that prepare the mesh. About 7 bytes per covered texel: a point
// is kept to 1/65535 of its tile's box, far below what a texel can show.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/resources/Mesh.h"

namespace engine {

class TexelMap {
public:
    // The hierarchy's nodes, in the layout of the mesh hierarchy's: a leaf is one tile, its
    // texels [first, first + count); an inner node has count 0 and children first, first + 1.
    struct Node {
        Vec3 bmin;
        std::uint32_t first;
        Vec3 bmax;
        std::uint32_t count;
    };
    // Side of a tile, in texels.
    static constexpr int kTileSize = 8;
    static_assert(kTileSize == 8, "a texel's offset in its tile keeps x and y in three bits each");

    static std::shared_ptr<const TexelMap> Build(const Mesh& mesh, int width, int height, float seamMargin);

    bool Matches(const Mesh& mesh, int width, int height, float seamMargin) const {
        return version_ == mesh.Version() && width_ == width && height_ == height && margin_ == seamMargin;
    }
    std::uint32_t version() const { return version_; }
    bool empty() const { return nodes_.empty(); }
    std::span<const Node> nodes() const { return nodes_; }
    // Entry i of leaf n (i in [first, first + count)): its surface point, kept to 1/65535 of the
    // leaf's box on each axis, is bmin + Step(n) * (qx[i], qy[i], qz[i]); its texel is
    // TileOrigin(n) + (offsets[i] & 7, offsets[i] >> 3). The point's numbers are kept apart so
    // that a tile's distances are measured several at a time.
    std::span<const std::uint16_t> qx() const { return qx_; }
    std::span<const std::uint16_t> qy() const { return qy_; }
    std::span<const std::uint16_t> qz() const { return qz_; }
    std::span<const std::uint8_t> offsets() const { return offsets_; }
    static Vec3 Step(const Node& leaf) { return (leaf.bmax - leaf.bmin) * (1.f / 65535.f); }
    // The first texel (x, y) of the leaf's tile.
    std::array<int, 2> TileOrigin(std::uint32_t node) const {
        return {static_cast<int>(tiles_[node] & 0xffffu) * kTileSize,
                static_cast<int>(tiles_[node] >> 16) * kTileSize};
    }
    std::size_t bytes() const {
        return (qx_.size() + qy_.size() + qz_.size()) * sizeof(std::uint16_t) + offsets_.size() +
               nodes_.size() * (sizeof(Node) + sizeof(std::uint32_t));
    }

    // The same map: the same entries, tiles and hierarchy.
    bool operator==(const TexelMap& other) const;

private:
    friend class TexelMapBuild;
    std::vector<std::uint16_t> qx_, qy_, qz_;
    std::vector<std::uint8_t> offsets_;
    std::vector<Node> nodes_;          // root first
    std::vector<std::uint32_t> tiles_; // per node: a leaf's tile, x | y << 16, in tiles
    std::uint32_t version_ = 0;
    int width_ = 0, height_ = 0;
    float margin_ = 0;
};

// A map made over several calls, for a thread that cannot give it a whole frame: each Step walks
// about `work` texels (of the triangles' boxes, then of the entries) and says whether the map is
// finished; Take runs what is left and hands it over, the map TexelMap::Build makes. The mesh
// (and its hierarchy, built first) must stay as it is until then.
class TexelMapBuild {
public:
    TexelMapBuild(const Mesh& mesh, int width, int height, float seamMargin);
    ~TexelMapBuild();
    TexelMapBuild(TexelMapBuild&&) noexcept;
    TexelMapBuild& operator=(TexelMapBuild&&) noexcept;

    bool Step(std::size_t work);
    bool done() const;
    std::shared_ptr<const TexelMap> Take();
    // Finishes the map and keeps it with the mesh (GetTexelMap finds it), unless the mesh has
    // changed since the map began.
    void Keep(const Mesh& mesh);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The mesh's map for a texture of that size and that margin (clamped to 0..64 texels as the
// painter clamps it): built on first use and kept with the mesh, which holds the maps of its
// last two texture set-ups.
std::shared_ptr<const TexelMap> GetTexelMap(const Mesh& mesh, int width, int height, float seamMargin);

} // namespace engine
