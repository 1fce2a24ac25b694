// The primer a part is sprayed with before the player paints it. Most coats go over a light
// grey; a coat too light to stand out on that (white, the pale greys, creams and blues) goes over
// a dark grey, so the first stroke of every paint of the palette reads at once against what it
// covers. The shader hatches and grains either one, so primer never passes for paint.
#pragma once
#include "platform/base/Color.h"

namespace content {

inline constexpr engine::Color kLightPrimer{0.76f, 0.76f, 0.75f, 1.f};
inline constexpr engine::Color kDarkPrimer{0.34f, 0.34f, 0.36f, 1.f};

// The primer under a part of that colour.
engine::Color PrimerUnder(engine::Color coat);

} // namespace content
