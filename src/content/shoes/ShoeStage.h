// Where a shoe sits in the game scene and how the brush meets it: the numbers the game's scene,
// its brush and the shoe content agree on.
//
// A level's root is placed at kShoeStagePosition and turned by kShoeStageYawDegrees about the
// vertical: the generated shoe (2 units long, toe at +x, lateral side at +z) then shows its outer
// side in a three-quarter view to a camera looking down -z, inside the reach of the brush's test
// line (x in [-0.8, 0.8], y in [-0.5, 1.5], from z = 1.8 two units towards -z): the shoe's centre
// is one unit behind the line's start, so the line crosses the whole shoe at any turn.
#pragma once
#include "platform/base/Math.h"

namespace content {

// World-space radius of the game's sphere brush. The paths are laid so that running this brush
// from the start to the end of a part's path covers the part.
inline constexpr float kBrushRadius = 0.15f;
// Brush speed along a path, path units per second (the controller's `speed`).
inline constexpr float kBrushSpeed = 5.f;
// Path lengths keep a part between 1.5 and 4 seconds of holding at kBrushSpeed.
inline constexpr float kMinPathLength = 7.5f;
inline constexpr float kMaxPathLength = 20.f;
// The hit source paints where the segment from point + normal * d to point - normal * d meets
// the part, with the point and normal taken from the path at the brush's distance.
inline constexpr float kBrushReach = 0.12f;

inline constexpr engine::Vec3 kShoeStagePosition{0.f, -0.15f, 0.8f};
inline constexpr float kShoeStageYawDegrees = -30.f;
inline constexpr float kShoeLength = 2.f;

} // namespace content
