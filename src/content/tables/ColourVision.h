// Colour science for telling paint colours apart: CIE L*a*b* of an sRGB colour, the CIEDE2000
// difference between two, and how a colour looks with one of the three common colour-vision
// deficiencies (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB). The remix
// colourways and the colour-blind aid's check use them.
#pragma once
#include "platform/base/Color.h"

namespace content {

struct Lab {
    float L = 0, a = 0, b = 0;
};

enum class ColourVision { Normal, Protanopia, Deuteranopia, Tritanopia };

// sRGB (0..1, alpha ignored) to L*a*b* under D65.
Lab ToLab(engine::Color c);
// CIEDE2000 colour difference.
float DeltaE2000(const Lab& x, const Lab& y);
float DeltaE2000(engine::Color x, engine::Color y);
// The colour as seen with the deficiency, in sRGB (alpha kept).
engine::Color SimulateVision(engine::Color c, ColourVision vision);

} // namespace content
