// The painting rules on their own: the next part, the part a colour's button is bound to and the
// one its press makes current, the match value with its baseline, and the bar's marks.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/PaintingRules.h"

namespace smtest {
namespace {

namespace rules = newScripts::PaintingRules;
constexpr auto R = selectColors::Red;
constexpr auto B = selectColors::Blue;
constexpr auto G = selectColors::Green;

// Parts of these colours; an upper-case letter in `finished` marks a finished part ("rB" = a red
// part to do, then a finished blue one).
std::vector<Part> Parts(const std::string& finished) {
    std::vector<Part> parts;
    for (char c : finished) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Part p;
        p.color = std::make_shared<ColorInformations>(lower == 'r' ? R : lower == 'b' ? B : G);
        p.isFinish = c != lower;
        parts.push_back(p);
    }
    return parts;
}

TEST(PaintingRulesTest, TheNextPartIsTheFirstUnfinishedOneInPaintingOrder) {
    const std::pair<std::string, int> cases[] = {
        {"rbg", 0}, {"Rbg", 1}, {"RbG", 1}, {"RBg", 2}, {"rBG", 0}, {"RBG", -1}, {"", -1},
    };
    for (const auto& [parts, next] : cases)
        EXPECT_EQ(rules::NextUnfinishedPart(Parts(parts)), next) << parts;
}

TEST(PaintingRulesTest, AButtonIsBoundToTheLastPartOfItsColour) {
    struct Case {
        std::string parts;
        selectColors color;
        int bound;
    };
    const Case cases[] = {
        {"rbg", B, 1}, {"rbr", R, 2}, {"RbR", R, 2}, {"rrr", R, 2}, {"rb", G, -1}, {"", R, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::BoundPart(Parts(c.parts), c.color), c.bound) << c.parts;
    // A part without a colour matches none.
    std::vector<Part> parts = Parts("rr");
    parts[1].color = nullptr;
    EXPECT_EQ(rules::BoundPart(parts, R), 0);
}

TEST(PaintingRulesTest, APressMakesTheLastUnfinishedPartOfTheColourCurrent) {
    struct Case {
        std::string parts;
        selectColors color;
        int current;
    };
    const Case cases[] = {
        {"rbr", R, 2},                // the button's own part first
        {"rbR", R, 0},                // its twin once it is done
        {"rrR", R, 1}, {"RbR", R, 2}, // all done: the last, as the button's index says
        {"rbr", B, 1}, {"rbr", G, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::CurrentPartOfColor(Parts(c.parts), c.color), c.current) << c.parts;
}

TEST(PaintingRulesTest, TheMatchValueIsTheShareOfTheFirstPaintedAlphaThatHasGone) {
    bool taken = false;
    float baseline = 0;
    // Nothing measured yet: no baseline, no match, whatever alpha reads.
    EXPECT_EQ(rules::MatchValue({0, 0, 0, 0.9f}, taken, baseline), 0.f);
    EXPECT_FALSE(taken);
    // The first ratios with paint set the baseline, and only they do.
    EXPECT_EQ(rules::MatchValue({0, 0.1f, 0, 0.8f}, taken, baseline), 0.f);
    EXPECT_TRUE(taken);
    EXPECT_EQ(baseline, 0.8f);
    EXPECT_FLOAT_EQ(rules::MatchValue({0.2f, 0.2f, 0.2f, 0.2f}, taken, baseline), 0.75f);
    EXPECT_EQ(baseline, 0.8f);
    EXPECT_FLOAT_EQ(rules::MatchValue({0.2f, 0.2f, 0.2f, 0.f}, taken, baseline), 1.f);
    // More alpha than the baseline: a negative value, for the bar to clamp.
    EXPECT_LT(rules::MatchValue({0.2f, 0.2f, 0.2f, 1.f}, taken, baseline), 0.f);
    // A baseline of zero has nothing to lose: no division, an empty bar.
    bool zeroTaken = false;
    float zero = 0;
    EXPECT_EQ(rules::MatchValue({0.5f, 0.5f, 0.5f, 0.f}, zeroTaken, zero), 0.f);
    EXPECT_EQ(rules::MatchValue({0.5f, 0.5f, 0.5f, 0.3f}, zeroTaken, zero), 0.f);
}

TEST(PaintingRulesTest, TheBarsMarksFollowTheirBoundsAndTheFinish) {
    const float step = std::ldexp(1.f, -24); // the bar's finest step below 1
    struct Case {
        float fill;
        bool completed;
        rules::BarMarks marks;
    };
    const Case cases[] = {
        {0.f, false, {false, false, false, false}},
        {0.3f - step, false, {false, false, false, false}},
        {0.3f, false, {true, false, false, false}},
        {0.6f - step, false, {true, false, false, false}},
        {0.6f, false, {true, true, false, false}},
        {0.75f, false, {true, true, false, false}},
        {0.75f + step, false, {true, false, false, false}},
        {0.95f, false, {true, false, false, false}},
        {0.95f + step, false, {true, false, true, false}},
        {0.999f - step, false, {true, false, true, false}},
        {0.999f, false, {true, false, true, true}},
        {1.f, false, {true, false, true, true}},
        // A finished level: the lower stars still read the bar, the rest does not.
        {1.f, true, {true, false, false, false}},
        {0.7f, true, {true, true, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::MarksOfFill(c.fill, c.completed), c.marks)
            << "fill " << c.fill << (c.completed ? " (finished)" : "");
}

} // namespace
} // namespace smtest
