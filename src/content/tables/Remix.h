// Remix colourways: a finished level painted again in new colours once every level of the
// owned categories is done. A colourway is drawn from the palette by a generator of its own,
// seeded by the level number and the remix counter, so the same run gives the same colourways
// and the game's own random sequence is left alone. Every two parts of a colourway differ by
// at least kRemixContrast (CIEDE2000) where the palette allows it, and a colourway is never the
// level's own.
#pragma once
#include <cstdint>
#include <vector>

#include "content/tables/PaintPalette.h"

namespace content {

inline constexpr float kRemixContrast = 20.f;

// One colour per part of the designed list (parts in painting order). An empty list gives an
// empty colourway.
std::vector<PaintColor> RemixColourway(const std::vector<PaintColor>& designed, int levelNumber,
                                       int colourway);

// The smallest CIEDE2000 difference between two parts' colours (infinity for fewer than two).
float SmallestPartContrast(const std::vector<PaintColor>& colors);

} // namespace content
