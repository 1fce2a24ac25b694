// The rules of painting a level that read nothing but their arguments: which part comes next,
// which part a colour's button paints, the match value and its baseline, and where the stars and
// the finish sit on the match bar. The controller applies them to the scene.
//
// Parts are given in painting order; a part without a colour matches no colour.
#pragma once
#include <vector>

#include "core/Part.h"
#include "core/selectColors.h"
#include "platform/base/Math.h"

namespace newScripts::PaintingRules {

// The first part, in painting order, not finished yet; -1 when every part is.
int NextUnfinishedPart(const std::vector<Part>& parts);

// The part the button of this colour is bound to when a level starts: the last part of the
// colour; -1 when no part has it (the button stays hidden).
int BoundPart(const std::vector<Part>& parts, selectColors color);

// The part a press of the colour's button makes current: the last unfinished part of the
// colour, or the last part of it when every one is finished; -1 when no part has it. A button
// carries the last part's index, and once that part is done its earlier twins must still get
// the brush, or the level could never end.
int CurrentPartOfColor(const std::vector<Part>& parts, selectColors color);

// The match value from the painted channel ratios (red, green, blue, alpha; 0 to 1): 0 until
// some paint is measured (red, green and blue all exactly 0); then the share of the baseline
// alpha that has gone. The first ratios with paint set the baseline (isAlphaChannelCalculated,
// totalAlphaChannelCounted), once. May be negative or above 1: the bar clamps what it stores.
float MatchValue(engine::Vec4 ratios, bool& isAlphaChannelCalculated, float& totalAlphaChannelCounted);

// What a stored bar fill (0 to 1) lights in one frame. A finished level lights no third star
// and asks for no second finish.
struct BarMarks {
    bool firstStar = false;
    bool secondStar = false;
    bool thirdStar = false;
    bool complete = false; // the finish follows half a second later

    bool operator==(const BarMarks&) const = default;
};
BarMarks MarksOfFill(float fill, bool isLevelCompleted);

} // namespace newScripts::PaintingRules
