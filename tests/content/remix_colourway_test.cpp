// Remix colourways of every level of the catalogue: never the level's own colours, the same for
// the same level number and counter, another for the next counter, and parts that stand apart.
// The colour measure they rest on is checked against published CIEDE2000 pairs.
#include <gtest/gtest.h>

#include <set>

#include "content/tables/Catalog.h"
#include "content/tables/ColourVision.h"
#include "content/tables/Remix.h"

namespace {

using namespace content;

TEST(ColourDifference, MatchesThePublishedCiede2000Pairs) {
    // Sharma, Wu and Dalal's test data (pairs 1, 7, 13 and 17).
    const struct {
        Lab a, b;
        float expected;
    } pairs[] = {
        {{50.f, 2.6772f, -79.7751f}, {50.f, 0.f, -82.7485f}, 2.0425f},
        {{50.f, 0.f, 0.f}, {50.f, -1.f, 2.f}, 2.3669f},
        {{50.f, 2.4900f, -0.0010f}, {50.f, -2.4900f, 0.0011f}, 7.2195f},
        {{50.f, 2.5f, 0.f}, {73.f, 25.f, -18.f}, 27.1492f},
    };
    for (const auto& p : pairs)
        EXPECT_NEAR(DeltaE2000(p.a, p.b), p.expected, 1e-3f);
}

TEST(RemixColourway, EveryLevelGetsAColourwayOfItsOwnRepeatablyWithPartsThatStandApart) {
    for (const CategoryDef& category : Categories())
        for (const LevelDef& level : category.levels) {
            SCOPED_TRACE(LevelKeyName(level));
            std::set<std::vector<PaintColor>> seen;
            for (int colourway = 1; colourway <= 4; ++colourway) {
                const auto remix = RemixColourway(level.partColors, 37, colourway);
                ASSERT_EQ(remix.size(), level.partColors.size());
                EXPECT_NE(remix, level.partColors);
                EXPECT_EQ(remix, RemixColourway(level.partColors, 37, colourway));
                EXPECT_GE(SmallestPartContrast(remix), kRemixContrast);
                seen.insert(remix);
            }
            // Four counters, four colourways.
            EXPECT_EQ(seen.size(), 4u);
            EXPECT_NE(RemixColourway(level.partColors, 38, 1), RemixColourway(level.partColors, 37, 1));
        }
}

} // namespace
