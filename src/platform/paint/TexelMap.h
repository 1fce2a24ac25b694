// Where a mesh lies in its paint texture, texel by texel: for every texel its UV triangles cover
// (seam margin included), the surface point in the mesh's local space that the texel stands for.
//
// A stamp then costs what the texels near it cost: texels are grouped in small tiles of the
// texture, each with the box of its surface points, under a hierarchy of those boxes; a stamp
// visits the tiles near its spheres and measures each of their texels. A texel covered by two
// triangles (a shared edge, or margins that overlap) has an entry for each.
//
// One map per mesh version, texture size and seam margin, built on first use (GetTexelMap) or
// ahead of play on the threads that prepare the mesh. About 16 bytes per covered texel.
#pragma once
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

    static std::shared_ptr<const TexelMap> Build(const Mesh& mesh, int width, int height, float seamMargin);

    bool Matches(const Mesh& mesh, int width, int height, float seamMargin) const {
        return version_ == mesh.Version() && width_ == width && height_ == height && margin_ == seamMargin;
    }
    std::uint32_t version() const { return version_; }
    bool empty() const { return nodes_.empty(); }
    std::span<const Node> nodes() const { return nodes_; }
    // Entry i, tile by tile: the local surface point (xs[i], ys[i], zs[i]) of texel
    // (texels[i] & 0xffff, texels[i] >> 16). Kept apart so that a tile's distances are measured
    // several at a time.
    std::span<const float> xs() const { return xs_; }
    std::span<const float> ys() const { return ys_; }
    std::span<const float> zs() const { return zs_; }
    std::span<const std::uint32_t> texels() const { return texels_; }
    std::size_t bytes() const {
        return (xs_.size() + ys_.size() + zs_.size()) * sizeof(float) +
               texels_.size() * sizeof(std::uint32_t) + nodes_.size() * sizeof(Node);
    }

private:
    std::vector<float> xs_, ys_, zs_;
    std::vector<std::uint32_t> texels_;
    std::vector<Node> nodes_; // root first
    std::uint32_t version_ = 0;
    int width_ = 0, height_ = 0;
    float margin_ = 0;
};

// The mesh's map for a texture of that size and that margin (clamped to 0..64 texels as the
// painter clamps it): built on first use and kept with the mesh, which holds the maps of its
// last two texture set-ups.
std::shared_ptr<const TexelMap> GetTexelMap(const Mesh& mesh, int width, int height, float seamMargin);

} // namespace engine
