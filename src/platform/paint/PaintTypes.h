// Values shared by the painting toolkit: blend modes and one brush stamp.
#pragma once
#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace engine {

// How a brush's colour meets the texels it covers, per texel with the brush strength s
// (opacity times the edge falloff, 0 to 1):
//   Replace:    every channel, alpha included, moves the fraction s towards the brush colour.
//   AlphaBlend: colour laid over the texel with the brush colour's alpha times s; the texel's
//               alpha grows as paint over it would.
enum class PaintBlendMode { Replace, AlphaBlend };

// The level's paint set-up: a shoe part's mask starts black with alpha 1 (unpainted) and the
// brush writes white with alpha 0 with Replace, whatever colour the part is shown in.
inline constexpr Color kMaskUnpaintedColor{0, 0, 0, 1};
inline constexpr Color kMaskPaintedColor{1, 1, 1, 0};

// One application of a sphere brush, in world space.
struct SphereStamp {
    Vec3 center{0};
    float radius = 0; // world units; 0 or less paints nothing
    Color color = Color::White();
    // Share of the radius painted at full strength; the rest fades linearly to 0 at the edge.
    // 1 is a hard edge: exactly the texels whose surface point lies within the radius.
    float hardness = 1;
    float opacity = 1;
    PaintBlendMode blendMode = PaintBlendMode::Replace;
};

} // namespace engine
