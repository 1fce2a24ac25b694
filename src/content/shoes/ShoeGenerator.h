// Builds a sneaker from its parametric definition: one mesh per paintable part (smooth normals,
// a UV island of its own in the shoe's one shared paint texture), the cubic Bézier path the
// brush follows over each part, the unpainted fixed meshes (tread, lining) and a merged
// collider mesh. Everything is in shoe space (see ShoeDef.h); a part's local space is shoe
// space, so the level places its parts at the identity under the shoe's root.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/shoes/ShoeDef.h"
#include "platform/base/Color.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture2D.h"

namespace content {

// A path as cubic Bézier segments: points are anchor, control, control, anchor, control, ...
// (3 * segments + 1 of them); normals holds the surface normal at each anchor.
struct ShoePath {
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> normals;
    float length = 0; // arc length, world units
    std::size_t SegmentCount() const { return points.size() < 4 ? 0 : (points.size() - 1) / 3; }
};

struct ShoePart {
    std::string name;
    PartRole role = PartRole::Quarter;
    engine::MeshPtr mesh;
    ShoePath path;
    std::vector<engine::Rect> islands; // UV rectangles (0..1) this part's triangles live in
};

// Meshes that are never painted: the tread under the shoe and the lining inside it.
struct FixedMesh {
    std::string name;
    engine::MeshPtr mesh;
    engine::Color color;
};

struct GeneratedShoe {
    std::string name;
    std::vector<ShoePart> parts; // painting order
    std::vector<FixedMesh> fixed;
    // Every part and fixed mesh, in that order: the shoe's collider for ray and line tests.
    std::vector<engine::MeshPtr> colliderMeshes;
    engine::Bounds bounds;

    std::size_t TriangleCount() const; // parts and fixed meshes

    // The unpainted mask, made by the first MakePaintTexture and copied by the next ones: a bit
    // a texel, set where a part covers it (the mask holds only those two values), so a kept shoe
    // holds 32 KiB of it at 512 x 512 instead of the texture's 1 MiB.
    mutable std::shared_ptr<const std::vector<std::uint64_t>> maskTemplate;
    mutable int maskTemplateSize = 0;
};

// Islands stay this many texels apart at the smallest paint texture the game uses (512), so a
// seam margin of a few texels never reaches a neighbour.
inline constexpr int kIslandPaddingTexels = 8;
inline constexpr int kMinPaintTextureSize = 512;

GeneratedShoe GenerateShoe(const ShoeDef& def);

// The same generation in stages (the last's surface, the pieces, each patch's cut, each patch's
// tessellation a band of rows at a time, the atlas's packing, each part's mesh and path, the
// lining, the tread), for a thread that cannot give a whole shoe one frame: each Step runs the
// next stage, true once the shoe is whole; Take runs what is left and hands the shoe over, the
// same shoe GenerateShoe makes.
class ShoeGeneration {
public:
    explicit ShoeGeneration(const ShoeDef& def);
    ~ShoeGeneration();
    ShoeGeneration(ShoeGeneration&&) noexcept;
    ShoeGeneration& operator=(ShoeGeneration&&) noexcept;
    ShoeGeneration(const ShoeGeneration&) = delete;
    ShoeGeneration& operator=(const ShoeGeneration&) = delete;

    bool Step();
    bool done() const;
    // What the next stage makes: "surface" (the last's), "pieces", "cut" (a long strip into
    // islands), "tessellation", "packing", "part", "lining", "tread".
    const char* next() const;
    GeneratedShoe Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace content
