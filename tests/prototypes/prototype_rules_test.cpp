// The bands of the two older painting scenes, their exact edges (floats compared with double
// bounds), the match panel's stars and label, and the camera path's fraction.
#include <gtest/gtest.h>

#include "prototypes/PrototypeRules.h"

namespace smtest {
namespace {

using prototypes::BandMarks;

struct BandCase {
    float progress;
    bool panelOpen;
    BandMarks marks;
};

TEST(FivePotBands, EachBandLightsItsStarsAndTheGapsLightNothing) {
    const BandCase cases[] = {
        {0.5f, false, {{true, false, false}, false, false}},
        {0.7f, false, {{true, true, false}, true, false}},
        {0.9f, false, {{true, true, true}, false, false}},
        {1.0f, false, {{false, false, false}, false, true}},
        // Strictly between 0.8 and 0.801: nothing new, the done button left as it was.
        {0.8005f, false, {}},
        {0.97f, false, {}},
        {0.2f, false, {}},
        // The float nearest 0.649 lies below it; the float nearest 0.65 lies below 0.65, in the
        // gap; the float nearest 0.999 lies above 0.999 and finishes.
        {0.649f, false, {{true, false, false}, false, false}},
        {0.65f, false, {}},
        {0.999f, false, {{false, false, false}, false, true}},
        // Once the match panel is open the first band lights nothing.
        {0.5f, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prototypes::FivePotBands(c.progress, c.panelOpen), c.marks) << c.progress;
}

TEST(TwoPotBands, EachBandLightsOnlyItsOwnStar) {
    const BandCase cases[] = {
        {0.35f, false, {{true, false, false}, true, false}},
        {0.7f, false, {{false, true, false}, false, false}},
        {1.0f, false, {{false, false, true}, false, true}},
        {0.5f, false, {}},
        {0.999f, false, {{false, false, true}, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prototypes::TwoPotBands(c.progress), c.marks) << c.progress;
}

TEST(MatchPanel, StarsAndLabelFollowTheMatchValue) {
    EXPECT_EQ(prototypes::MatchPanelStar(0.35f), 0);
    EXPECT_EQ(prototypes::MatchPanelStar(0.5f), -1);
    EXPECT_EQ(prototypes::MatchPanelStar(0.7f), 1);
    EXPECT_EQ(prototypes::MatchPanelStar(0.9f), -1);
    EXPECT_EQ(prototypes::MatchPanelStar(1.0f), 2);
    // Four steps of 0.1 land just past 0.4: a coarse frame time can step over the first star.
    EXPECT_EQ(prototypes::MatchPanelStar(0.1f + 0.1f + 0.1f + 0.1f), -1);
    EXPECT_EQ(prototypes::MatchText(0.5f), "Match 50%");
    EXPECT_EQ(prototypes::MatchText(0.125f), "Match 13%"); // halves away from zero
    EXPECT_EQ(prototypes::MatchText(0.f), "Match 0%");
}

TEST(CameraPath, MarkersAtOnePlaceGiveACoveredPathNotADivisionByZero) {
    EXPECT_FLOAT_EQ(prototypes::JourneyFraction(1.f, 2.f, 4.f), 0.5f);
    EXPECT_FLOAT_EQ(prototypes::JourneyFraction(0.f, 1.f, 0.f), 1.f);
    EXPECT_FLOAT_EQ(prototypes::JourneyFraction(3.f, 1.f, 0.f), 1.f);
}

} // namespace
} // namespace smtest
