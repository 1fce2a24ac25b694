/*
 * Builds the brush and its touch mark by turning short profiles around the y axis. Each Lathe call
 * appends one submesh to the shared vertex arrays, so the order of the calls fixes the submesh
 * numbers.
 */
#include "content/assembly/BrushMeshes.h"

#include <cmath>
#include <cstdint>

#include "content/shoes/ShoeStage.h"

namespace content {

using namespace engine;

void Lathe(Mesh& m, const std::vector<Vec2>& profile, int segments) {
    // Indices count from here, so earlier submeshes keep theirs.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec2& p : profile)
        for (int s = 0; s <= segments; ++s) {
            // The last vertex of a ring repeats the first position with u = 1 instead of 0: 18
            // segments give 19 vertices.
            const float a = 2.f * glm::pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            m.positions.emplace_back(p.x * std::cos(a), p.y, p.x * std::sin(a));
            m.uvs.emplace_back(static_cast<float>(s) / static_cast<float>(segments), 0.f);
        }
    std::vector<std::uint32_t> tris;
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * ring + s, b = a + 1, c = a + ring, d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    m.submeshes.push_back(std::move(tris));
}

MeshPtr BrushMesh() {
    // Never destroyed, so the mesh stays usable while other statics go at exit.
    static MeshPtr& mesh = *new MeshPtr([] {
        auto m = std::make_shared<Mesh>();
        m->name = "Brush";
        Lathe(*m, {{0.f, 0.92f}, {0.028f, 0.9f}, {0.034f, 0.6f}, {0.05f, 0.3f}, {0.045f, 0.2f}, {0.0f, 0.2f}},
              18);
        Lathe(*m, {{0.046f, 0.1f}, {0.05f, 0.06f}, {0.04f, 0.02f}, {0.016f, 0.f}, {0.f, -0.005f}}, 18);
        Lathe(*m, {{0.0f, 0.2f}, {0.047f, 0.2f}, {0.05f, 0.17f}, {0.05f, 0.1f}, {0.0f, 0.1f}}, 18);
        m->RecalculateNormals();
        return m;
    }());
    return mesh;
}

MeshPtr TipMesh() {
    static MeshPtr& mesh = *new MeshPtr([] {
        auto m = std::make_shared<Mesh>();
        m->name = "BrushTip";
        const float r = kBrushRadius;
        // The ring starts at 0.72 of the radius and the dot ends at 0.62, which leaves a gap
        // between them.
        Lathe(*m, {{r * 0.72f, 0.f}, {r, 0.f}}, 32);
        Lathe(*m, {{0.f, 0.001f}, {r * 0.62f, 0.001f}}, 32);
        m->RecalculateNormals();
        return m;
    }());
    return mesh;
}

} // namespace content
