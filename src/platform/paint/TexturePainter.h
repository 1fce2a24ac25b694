// Painting in texture space: the hot path of the game.
//
// A sphere stamp paints a mesh by its texture coordinates. The triangles within the sphere
// come from the mesh's hierarchy; each is rasterised over the texels its UV triangle covers,
// widened by a seam margin (in texels) so that filtering across the edge of a UV island never
// reads unpainted texels. A texel is painted when the surface point it stands for (the
// triangle's placement carried to the texel centre, extended past the edges for the margin)
// lies within the sphere. Cost grows with the texels inside the sphere, not with the texture.
//
// Object placement is respected through localToWorld (any invertible affine placement; one
// that scales an axis to zero paints nothing). Changed texels
// are reported to the canvas's tallies and their bounding rectangle is marked dirty.
// Texture coordinates outside 0..1 fall off the texture and paint nothing; triangles without
// area in UV space paint nothing.
#pragma once
#include <cstdint>
#include <span>

#include "platform/base/Color.h"
#include "platform/geometry/Bvh.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintTypes.h"
#include "platform/resources/Mesh.h"

namespace engine {

struct PaintSurface {
    const Mesh* mesh = nullptr;
    const Bvh* bvh = nullptr; // GetBvh(*mesh)
    Mat4 localToWorld{1};
    float seamMargin = 1.5f; // texels
};

// Paints one stamp; returns the number of texels that changed. A new application blends each
// texel at most once; pass false to continue the previous application (the same stamp over
// another mesh that shares the texture).
int PaintSphereOnMesh(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& stamp,
                      bool newApplication = true);

// Several stamps of one brush (its radius, colour and blend; the centres differ), as one
// application: each texel is blended once, with the strength of its nearest centre. This is
// how a stroke's connector paints a frame.
int PaintSpheresOnMesh(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& brush,
                       std::span<const Vec3> centers, bool newApplication = true);

// The same results by brute force: every triangle of the mesh, every texel of its UV box.
// The references for tests and benchmarks.
int PaintSphereOnMeshBruteForce(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& stamp);
int PaintSpheresOnMeshBruteForce(PaintCanvas& canvas, const PaintSurface& surface, const SphereStamp& brush,
                                 std::span<const Vec3> centers);

// Writes `color` into every texel the mesh's UV triangles cover (with the seam margin), e.g.
// the unpainted mask of a part. Returns the number of texels it changed.
int FillMeshUvs(Texture2D& texture, const Mesh& mesh, Color32 color, float seamMargin = 1.5f);

} // namespace engine
