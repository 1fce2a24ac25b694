#include "content/tables/Primer.h"

#include "content/tables/ColourVision.h"

namespace content {

namespace {
// CIEDE2000 below which a coat is too close to the light primer, measured against the light
// primer as its hatching darkens it on average (bands at 70 % over half of its area).
constexpr float kLightPrimerCloseness = 30.f;
} // namespace

engine::Color PrimerUnder(engine::Color coat) {
    const engine::Color hatched{kLightPrimer.r * 0.85f, kLightPrimer.g * 0.85f, kLightPrimer.b * 0.85f, 1.f};
    const float toLight = DeltaE2000(coat, hatched);
    if (toLight >= kLightPrimerCloseness) return kLightPrimer;
    return DeltaE2000(coat, kDarkPrimer) > toLight ? kDarkPrimer : kLightPrimer;
}

} // namespace content
