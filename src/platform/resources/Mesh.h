// Triangle meshes on the CPU: positions, normals, texture coordinates and one index list per
// submesh (a mesh renderer draws submesh i with its material i).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

class Bvh;      // bounding volume hierarchy over the triangles (platform/geometry)
class TexelMap; // where the triangles lie in a paint texture, texel by texel (platform/paint)

struct Bounds {
    Vec3 min{0}, max{0};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    void Encapsulate(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::vector<std::uint32_t>> submeshes; // triangle lists

    std::uint64_t Serial() const { return serial_; }
    // Bumped by MarkChanged; GPU copies and the cached hierarchy follow it.
    std::uint32_t Version() const { return version_; }
    void MarkChanged();

    std::size_t TriangleCount() const;
    // All submeshes' triangles as one list (what colliders and painting see).
    std::vector<std::uint32_t> AllIndices() const;
    Bounds ComputeBounds() const;
    void RecalculateNormals();

    // The hierarchy over this mesh's triangles, built on first use and shared by every
    // collider and paintable that uses the mesh (see platform/geometry/Bvh.h).
    mutable std::shared_ptr<const Bvh> bvhCache;
    mutable std::uint32_t bvhVersion = 0;
    // The painter's maps of this mesh in its paint textures (platform/paint/TexelMap.h).
    mutable std::vector<std::shared_ptr<const TexelMap>> texelMapCache;

    static std::vector<std::uint64_t> TakeReleasedSerials();

private:
    std::uint64_t serial_;
    std::uint32_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine
