// The smooth surfaces a sneaker is cut from: the upper (a dome pulled over the last) and the
// sole wall, both as functions of two chart coordinates, with normals that are continuous
// everywhere, so parts cut from neighbouring regions shade as one smooth shoe.
//
// The side chart (u, v): u runs round the sole outline (0 = heel centre, 0.25 = middle of the
// lateral side, 0.5 = toe tip, 0.75 = medial side) and wraps at 1; v climbs from the sole (0)
// over the side to the top line of the last (1), where the lateral and medial sides meet (u and
// -u give the same point at v = 1). The sole wall chart (u, h) uses the same u; h runs across
// the wall's profile from under the shoe (0) over the outer wall to the rim on top (1).
#pragma once
#include <array>
#include <vector>

#include "content/shoes/ShoeDef.h"
#include "platform/base/Math.h"

namespace content {

struct SurfacePoint {
    engine::Vec3 p{0};
    engine::Vec3 n{0, 1, 0};
};

// Breakpoints of the sole wall profile in h: under the shoe, bottom corner, wall, top corner, rim.
inline constexpr float kWallStart = 0.22f;
inline constexpr float kWallEnd = 0.72f;

class LastSurface {
public:
    explicit LastSurface(const ShoeDef& def);

    const ShoeDef& def() const { return def_; }

    // Station (0 heel .. 1 toe) of a side-chart u, and the u of a station on either side.
    float Station(float u) const;
    float UAt(float station, bool lateral) const;

    // The sole's outline in plan (x, z) and its outward normal.
    engine::Vec2 Outline(float u) const;
    engine::Vec2 OutlineNormal(float u) const;
    float SoleBottomY(float station) const;
    float SoleTopY(float station) const;

    // The upper.
    engine::Vec3 UpperPosition(float u, float v) const;
    SurfacePoint Upper(float u, float v) const;
    // The cross chart: station along the shoe, w from the lateral sole (-1) over the top (0) to
    // the medial sole (+1).
    SurfacePoint Cross(float station, float w) const;
    // The edge of the upper at u: the collar topline, the lacing edge or the top line (1).
    float VTop(float u) const;
    // The v at which the upper at u reaches height y (above 1 when the last is lower).
    float VAtHeight(float u, float y) const;
    // u of the point where the collar topline meets the lacing edge (or crosses the top line
    // on a closed throat), on the lateral side.
    float CollarEndU() const { return collarEndU_; }
    float ThroatGap(float station) const;

    // The sole wall.
    engine::Vec3 SoleWallPosition(float u, float h) const;
    SurfacePoint SoleWall(float u, float h) const;
    float WallTopY(float u) const;
    // h of a share (0 bottom .. 1 top) of the straight part of the wall.
    static float WallH(float share) { return kWallStart + (kWallEnd - kWallStart) * share; }

private:
    // Smooth functions sampled once on a uniform grid and read back with cubic interpolation:
    // the surfaces are evaluated hundreds of thousands of times per shoe.
    struct Table {
        std::vector<engine::Vec4> samples;
        bool wrap = false;
        engine::Vec4 At(float x) const;
    };
    void BuildTables();
    float HalfWidth(float station, bool lateral) const;
    engine::Vec2 RawOutline(float u, float& station) const;
    float RidgeStation(float station) const;
    float RidgeHeight(float station) const;
    float ToplineHeight(float station) const;

    ShoeDef def_;
    float collarEndU_ = 0.25f;
    Table outline_; // over u: outline x, z and its outward normal
    Table station_; // over u: station, v of the upper's edge, the sole rim's inner end
    Table ridge_;   // over station: top line x, z, height, sole top height
};

float SmoothStep(float e0, float e1, float x);

} // namespace content
