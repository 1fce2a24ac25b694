// The rules of the two older painting scenes that read nothing but their arguments: what a
// progress value lights in each scene's bands, which star of the match panel a match value
// names, the match label, and how far along the camera path a zoom has come. The controllers
// apply them to their scenes.
//
// Values are 32-bit floats widened to double before every comparison with the bands' bounds,
// which are double constants: the float nearest to 0.649 is just above 0.649 in double, the
// float nearest to 0.999 just above 0.999. The gaps between bands are part of the game.
#pragma once
#include <array>
#include <string>

namespace prototypes {

// What one reading of the progress bar asks for. Stars are only ever lit, never put out.
struct BandMarks {
    std::array<bool, 3> stars{};
    bool showDone = false;
    bool finish = false; // hide the done button and open the match panel

    bool operator==(const BandMarks&) const = default;
};

// The five-pot bands: [0.33, 0.649] the first star (not once the match panel is open),
// [0.65, 0.8] two stars and the done button, [0.801, 0.95] all three, above 0.999 the finish.
BandMarks FivePotBands(float progress, bool matchPanelOpen);
// The two-pot bands: [0.33, 0.4] the first star and the done button, [0.65, 0.8] the second
// star alone, above 0.999 the third star and the finish.
BandMarks TwoPotBands(float progress);

// The star of the match panel a match value lights: 0 in [0.33, 0.4], 1 in [0.65, 0.8], 2 above
// 0.999; -1 in between.
int MatchPanelStar(float match);
// "Match " + the value in percent, rounded half away from zero, + "%".
std::string MatchText(float match);

// A number as the log shows it: the shortest text that reads back as the same float.
std::string NumberText(float value);

// The fraction of the camera path covered after `elapsed` seconds at `speed` units per second
// (clamped by the interpolation that uses it). Markers at one place make a path already
// covered: 1, never a division by zero.
float JourneyFraction(float elapsed, float speed, float journeyLength);

} // namespace prototypes
