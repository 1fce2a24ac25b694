/*
 * Holds the work behind a CPU mesh: its version count and the normals, bounds and flat index list
 * derived from its vertices. A serial drawn at construction is released at destruction, which
 * tells the renderer to drop its copy.
 */
#include "platform/resources/Mesh.h"

#include <limits>

#include "platform/resources/ResourceSerials.h"

namespace engine {

Mesh::Mesh() : serial_(ResourceSerials::Meshes().Next()) {}
Mesh::~Mesh() { ResourceSerials::Meshes().Release(serial_); }

void Mesh::MarkChanged() {
    ++version_;
    bvhCache.reset();
}

std::size_t Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& s : submeshes)
        n += s.size() / 3;
    return n;
}

std::vector<std::uint32_t> Mesh::AllIndices() const {
    std::vector<std::uint32_t> all;
    all.reserve(TriangleCount() * 3);
    // A partial triangle at a submesh's end is left out (7 indices give 6), so the next submesh
    // still starts on a multiple of three.
    for (const auto& s : submeshes)
        all.insert(all.end(), s.begin(), s.begin() + (s.size() / 3) * 3);
    return all;
}

Bounds Mesh::ComputeBounds() const {
    if (positions.empty()) return {};
    // The box starts inside out so that the first point sets both corners.
    Bounds b{Vec3(std::numeric_limits<float>::max()), Vec3(-std::numeric_limits<float>::max())};
    for (const auto& p : positions)
        b.Encapsulate(p);
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (const auto& s : submeshes) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = s[i], b = s[i + 1], c = s[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // The cross product's length is twice the triangle's area, so larger triangles pull a
            // shared vertex's normal harder.
            const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) {
        const float l = glm::length(n);
        // Vertices with a zero sum point up, which avoids dividing by zero.
        n = l > 0 ? n / l : Vec3(0, 1, 0);
    }
    MarkChanged();
}

std::vector<std::uint64_t> Mesh::TakeReleasedSerials() { return ResourceSerials::Meshes().TakeReleased(); }

} // namespace engine
