// Small analytic meshes for the geometry, physics and painting suites.
#pragma once
#include <cmath>
#include <memory>

#include "platform/resources/Mesh.h"

namespace smtest {

// A flat square of side `size` in the local XZ plane (y = 0), facing +y, split into n x n quads.
// Texture coordinates run linearly over the whole texture: u along +x, v along +z.
inline engine::MeshPtr MakePlane(int n, float size = 2.f) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "plane";
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            m->positions.push_back({(u - 0.5f) * size, 0.f, (v - 0.5f) * size});
            m->uvs.push_back({u, v});
            m->normals.push_back({0, 1, 0});
        }
    std::vector<std::uint32_t> tris;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (n + 1) + i), b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(n + 1), d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    m->submeshes.push_back(std::move(tris));
    return m;
}

// A sphere of rings x segments quads (the pole quads collapse to one real triangle and one
// without area), with u around and v from pole to pole over the whole texture.
inline engine::MeshPtr MakeUvSphere(int rings, int segments, float radius = 1.f) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "sphere";
    const float pi = 3.14159265358979f;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float v = static_cast<float>(r) / rings, u = static_cast<float>(s) / segments;
            const float theta = v * pi, phi = u * 2 * pi;
            const engine::Vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta),
                                 std::sin(theta) * std::sin(phi)};
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({u, v});
        }
    std::vector<std::uint32_t> tris;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s), b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(segments + 1), d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    m->submeshes.push_back(std::move(tris));
    return m;
}

} // namespace smtest
