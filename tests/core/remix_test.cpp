// Remixes in the real scene: once every owned level is completed, the random level paints a
// completed one in a colourway of its own (colours, buttons, target picture, the tag on the level
// pill), pays as a replay, counts as a level, is kept in the gallery with its colourway, and the
// next remix takes the next colourway.
#include "content/tables/Remix.h"
#include "core/Gallery.h"
#include "core/GameSceneFixture.h"

namespace smtest {
namespace {

class RemixTest : public GameSceneTest {
protected:
    void SetUp() override {
        const std::vector<TestPart> parts = {
            {selectColors::Red, 1.f}, {selectColors::Blue, 1.f}, {selectColors::Green, 1.f}};
        owned = TestCategory(
            "Cat_Own", TypeOfShoes::Tiger,
            {TestLevel("T0", TypeOfShoes::Tiger, 0, parts), TestLevel("T1", TypeOfShoes::Tiger, 1, parts)});
    }
    std::vector<selectColors> Colours() {
        std::vector<selectColors> out;
        for (const Part& p : level().part)
            out.push_back(p.color->RealColor());
        return out;
    }
    void PaintAll() {
        for (std::size_t i = 0; i < level().part.size(); ++i)
            RunPart(1.f);
        ASSERT_TRUE(gm().isLevelCompleted);
    }
    const std::vector<selectColors> designed{selectColors::Red, selectColors::Blue, selectColors::Green};
    CategoriePtr owned;
};

TEST_F(RemixTest, ALevelStillToPaintIsPlayedInItsOwnColours) {
    owned->levels[0]->Unlock();
    Load({owned});
    gm().PlayRandomLevel();
    EXPECT_EQ(level().colourway, 0);
    EXPECT_EQ(Colours(), designed);
    EXPECT_FALSE(gm().remixTag->activeSelf());
    EXPECT_TRUE(LogLinesWith("Remix:").empty());
}

TEST_F(RemixTest, WithEveryLevelPaintedTheRandomLevelPaintsAColourwayPaysAReplayAndKeepsCounting) {
    for (auto& l : owned->levels)
        l->Unlock();
    Load({owned});
    gm().PlayRandomLevel();
    ASSERT_EQ(level().colourway, 1);
    const std::vector<selectColors> remix = content::RemixColourway(designed, 1, 1);
    EXPECT_EQ(Colours(), remix);
    EXPECT_NE(Colours(), designed);
    EXPECT_TRUE(Logged("Remix: 1 colourway 1"));
    EXPECT_TRUE(gm().remixTag->activeSelf());
    // Each new colour has its button, bound to its part; the first part's is current.
    for (std::size_t i = 0; i < level().part.size(); ++i) {
        const Part& p = level().part[i];
        ASSERT_TRUE(p.assosiateButton);
        EXPECT_EQ(p.assosiateButton->ColorInformation->RealColor(), remix[i]);
        EXPECT_TRUE(p.assosiateButton->gameObject()->activeSelf());
    }
    // Its own target picture, not the level's.
    const std::string key = level().CompletionKey();
    const CategoriePtr& c = owned;
    const LevelTemplate& played = c->levels[0]->CompletionKey() == key ? c->levels[0] : c->levels[1];
    EXPECT_NE(level().matchImage, played->matchImage);

    PaintAll();
    EXPECT_EQ(gm().currencyEarn, played->ValueEarn); // a replay's pay, not the first finish's bonus
    EXPECT_EQ(PlayerPrefs::GetInt("RemixCount", 0), 1);
    const GalleryPainting* painting = Gallery::Current().Find(key);
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(painting->colourway, 1);
    EXPECT_EQ(painting->colors[0], content::PaintColorValue(remix[0]));
    const std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Complete 1"), 1);

    gm().LoadNextLevel();
    Step();
    gm().PlayRandomLevel();
    EXPECT_EQ(level().colourway, 2);
    EXPECT_TRUE(Logged("Remix: 2 colourway 2"));
    EXPECT_EQ(Colours(), content::RemixColourway(designed, 2, 2));
}

} // namespace
} // namespace smtest
