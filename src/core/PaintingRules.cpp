#include "core/PaintingRules.h"

namespace newScripts::PaintingRules {

namespace {
bool IsOfColor(const Part& p, selectColors color) { return p.color && p.color->RealColor() == color; }
} // namespace

int NextUnfinishedPart(const std::vector<Part>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].isFinish) return static_cast<int>(i);
    return -1;
}

int BoundPart(const std::vector<Part>& parts, selectColors color) {
    int bound = -1;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (IsOfColor(parts[i], color)) bound = static_cast<int>(i);
    return bound;
}

int CurrentPartOfColor(const std::vector<Part>& parts, selectColors color) {
    int current = -1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!IsOfColor(parts[i], color)) continue;
        if (current < 0 || !parts[i].isFinish || parts[static_cast<std::size_t>(current)].isFinish)
            current = static_cast<int>(i);
    }
    return current;
}

float MatchValue(engine::Vec4 ratios, bool& isAlphaChannelCalculated, float& totalAlphaChannelCounted) {
    if (ratios.x == 0.f && ratios.y == 0.f && ratios.z == 0.f) return 0.f;
    if (!isAlphaChannelCalculated) {
        totalAlphaChannelCounted = ratios.w;
        isAlphaChannelCalculated = true;
    }
    // A baseline of 0 (nothing was left to paint when it was taken) has no share to lose: the
    // bar stays empty rather than dividing by zero.
    return totalAlphaChannelCounted > 0.f ? 1.f - ratios.w / totalAlphaChannelCounted : 0.f;
}

BarMarks MarksOfFill(float fill, bool isLevelCompleted) {
    BarMarks m;
    // The two lower bounds are doubles and the others floats, as the game has always compared.
    m.firstStar = static_cast<double>(fill) >= 0.3;
    // The middle star's window ends at 0.75 on purpose, unlike the other bounds: the game lights
    // it only in a frame whose fill lies between 0.6 and 0.75, so a bar that jumps over the whole
    // window between two measurements (a long stroke over a small shoe) leaves it unlit. It is
    // the game's rule, not a slip: without the upper bound the star would light in frames where
    // the game leaves it dark.
    m.secondStar = static_cast<double>(fill) >= 0.6 && fill <= 0.75f;
    m.thirdStar = fill > 0.95f && !isLevelCompleted;
    m.complete = fill >= 0.999f && !isLevelCompleted;
    return m;
}

} // namespace newScripts::PaintingRules
