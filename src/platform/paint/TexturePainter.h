// Painting in texture space: the hot path of the game.
//
// A sphere stamp paints a mesh by its texture coordinates. Each UV triangle covers the texels
// inside it, widened by a seam margin (in texels) so that filtering across the edge of a UV
// island never reads unpainted texels. A covered texel is painted when the surface point it
// stands for lies within the sphere: the triangle's point at the texel centre, or for a texel of
// the margin the triangle's point nearest to it in texture space (so the margin carries the
// paint of the island's edge, and nothing that does not touch the triangle paints it).
//
// The painter walks the mesh's texel map (TexelMap.h): a stamp costs the texels near it, not the
// triangles nor the texture. The brute-force reference walks every triangle and every texel of
// its UV box with the exact points; the two differ only where a point's distance lies within the
// map's keeping of it (1/65535 of a tile's box) of the radius.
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
    const Bvh* bvh = nullptr; // GetBvh(*mesh): its corners and open edges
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
