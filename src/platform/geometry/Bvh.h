// Bounding volume hierarchy over a mesh's triangles, shared by mesh colliders and painting.
//
// Built once per mesh version (GetBvh) and shared by every collider and paintable that shows
// the mesh, so copies of a level never rebuild it. All queries are in the mesh's local space;
// callers bring world rays and spheres into that space themselves.
//
// Triangle numbers are those of Mesh::AllIndices(): triangle i is corners 3i, 3i+1, 3i+2 of
// that list. Triangles with a corner index out of range, a non-finite corner or no area are
// left out of the tree: they have no surface to hit or to paint.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/resources/Mesh.h"

namespace engine {

struct BvhHit {
    float distance = 0;         // ray parameter t: origin + t * direction
    std::uint32_t triangle = 0; // in Mesh::AllIndices() numbering
    Vec2 barycentric{0};        // weights of corners 1 and 2; corner 0 has 1 - x - y
    Vec3 normal{0, 1, 0};       // unit face normal by the corners' winding (not turned to the ray)
};

class Bvh {
public:
    Bvh(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);

    static std::shared_ptr<const Bvh> Build(const Mesh& mesh);

    // The same tree: the same nodes, triangles in the same leaf order, the same open edges.
    bool operator==(const Bvh& other) const;

    // Triangles of the source list, left-out ones included (valid triangle numbers are below it).
    std::size_t triangleCount() const { return corners_.size() / 3; }
    // Triangles that made it into the tree.
    std::size_t usableTriangleCount() const { return tris_.size(); }
    std::size_t nodeCount() const { return nodes_.size(); }
    // The memory the hierarchy holds (what its arrays have room for).
    std::size_t bytes() const {
        return corners_.capacity() * sizeof(std::uint32_t) + nodes_.capacity() * sizeof(Node) +
               tris_.capacity() * sizeof(Tri) + triIds_.capacity() * sizeof(std::uint32_t) +
               openEdges_.capacity();
    }
    bool empty() const { return tris_.empty(); }
    // Box around every usable triangle; zero-sized at the origin when there is none.
    const Bounds& bounds() const { return bounds_; }
    std::array<std::uint32_t, 3> TriangleCorners(std::uint32_t triangle) const {
        const std::size_t i = 3 * static_cast<std::size_t>(triangle);
        return {corners_[i], corners_[i + 1], corners_[i + 2]};
    }
    // Bit i set: the edge from corner i to corner i + 1 is shared with no other usable
    // triangle (by vertex index), so it borders the mesh or a UV seam.
    std::uint8_t OpenEdges(std::uint32_t triangle) const { return openEdges_[triangle]; }

    // Nearest hit of origin + t * direction with t in [0, maxT], either face counting.
    // direction need not be unit length; distance is then in its units.
    bool Raycast(Vec3 origin, Vec3 direction, float maxT, BvhHit& hit) const;

    // The same ray query testing every triangle: the reference for tests and benchmarks.
    bool RaycastBruteForce(Vec3 origin, Vec3 direction, float maxT, BvhHit& hit) const;

private:
    friend class BvhBuild;
    Bvh() = default;

    struct Node {
        Vec3 bmin;
        std::uint32_t first; // first triangle of a leaf, or left child of an inner node
        Vec3 bmax;
        std::uint32_t count; // triangles of a leaf; 0 for an inner node (children first, first+1)
    };
    struct Tri {
        Vec3 v0, e1, e2;
    };
    static bool IntersectTri(const Tri& t, Vec3 o, Vec3 d, float& best, float& u, float& v);

    std::vector<std::uint32_t> corners_; // source corner indices, 3 per source triangle
    std::vector<Node> nodes_;
    std::vector<Tri> tris_;               // in leaf order
    std::vector<std::uint32_t> triIds_;   // source triangle number of tris_[i]
    std::vector<std::uint8_t> openEdges_; // per source triangle
    Bounds bounds_;
};

// A hierarchy built over several calls, for a thread that cannot give it a whole frame: each
// Step does about `work` units (a triangle looked at once in one pass of the build) and says
// whether the tree is finished. The tree is the one the one-shot build makes, whatever the steps;
// there is none to query before it is finished (Take runs what is left first). The positions
// (a mesh's: its vertices) must stay in place until then.
class BvhBuild {
public:
    BvhBuild(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
    // Over the mesh's triangles; Keep then makes the finished tree the mesh's shared one.
    explicit BvhBuild(const Mesh& mesh);
    ~BvhBuild();
    BvhBuild(BvhBuild&&) noexcept;
    BvhBuild& operator=(BvhBuild&&) noexcept;

    bool Step(std::size_t work);
    bool done() const;
    std::shared_ptr<const Bvh> Take();
    // Finishes the tree and hands it to the mesh's cache (GetBvh), unless the mesh has changed
    // since the build began.
    void Keep(const Mesh& mesh);

private:
    friend class Bvh;
    struct State;
    std::unique_ptr<State> state_;
};

// The mesh's shared hierarchy, built on first use and again after Mesh::MarkChanged.
std::shared_ptr<const Bvh> GetBvh(const Mesh& mesh);

// Squared distance from p to the box (0 inside it).
inline float BoxDistanceSq(Vec3 bmin, Vec3 bmax, Vec3 p) {
    const Vec3 q = glm::clamp(p, bmin, bmax) - p;
    return glm::dot(q, q);
}

// Closest point of triangle abc to p.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

} // namespace engine
