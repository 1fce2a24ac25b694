/*
 * Pure functions that turn progress values into stars, buttons, texts and camera travel; they keep
 * no state, so callers must remember what was lit before.
 */
#include "prototypes/PrototypeRules.h"

#include <cmath>

#include "platform/base/NumberText.h"

namespace prototypes {

namespace {
bool Within(double v, double low, double high) { return v >= low && v <= high; }
} // namespace

BandMarks FivePotBands(float progress, bool matchPanelOpen) {
    const double v = progress;
    BandMarks m;
    // Values between the bands, such as 0.97, mark nothing.
    if (Within(v, 0.33, 0.649) && !matchPanelOpen) m.stars[0] = true;
    if (Within(v, 0.65, 0.8)) {
        m.stars[0] = m.stars[1] = true;
        m.showDone = true;
    }
    if (Within(v, 0.801, 0.95)) m.stars = {true, true, true};
    if (v > 0.999) m.finish = true;
    return m;
}

BandMarks TwoPotBands(float progress) {
    const double v = progress;
    BandMarks m;
    // Unlike FivePotBands, a band here marks only its own star.
    if (Within(v, 0.33, 0.4)) {
        m.stars[0] = true;
        m.showDone = true;
    }
    if (Within(v, 0.65, 0.8)) m.stars[1] = true;
    if (v > 0.999) {
        m.stars[2] = true;
        m.finish = true;
    }
    return m;
}

// Gives the index of the star to light, or -1 for none.
int MatchPanelStar(float match) {
    const double v = match;
    if (Within(v, 0.33, 0.4)) return 0;
    if (Within(v, 0.65, 0.8)) return 1;
    if (v > 0.999) return 2;
    return -1;
}

std::string MatchText(float match) {
    // Rounds to the nearest whole percent: 0.456 reads "Match 46%".
    return "Match " + std::to_string(std::lround(static_cast<double>(match) * 100.0)) + "%";
}

std::string NumberText(float value) { return engine::ShortestText(value); }

float JourneyFraction(float elapsed, float speed, float journeyLength) {
    // A zero or NaN length counts as already travelled, which avoids the division.
    if (!(journeyLength > 0)) return 1.f;
    return elapsed * speed / journeyLength;
}

} // namespace prototypes
