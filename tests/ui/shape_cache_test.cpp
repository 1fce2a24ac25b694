// The shape cache: what one run drew, the next places without drawing, and a file that is
// damaged or of another format places nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/ShapeSprites.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

// Plays two runs of the program in one process against the static ShapeSprites store. A test draws
// shapes with Ask(), saves them, calls StartAfresh() to stand for a new start, then loads the file
// and asks again. CacheBehind() is the main witness: it turns true when a shape had to be drawn
// that the cache should hold, and stays false when the file supplied it. StartAfresh() has to come
// between saving and loading, or shapes still in memory could answer in place of the file.
class ShapeCacheTest : public UiTest {
protected:
    // The store outlives each test, so it is emptied on both sides to keep shapes from leaking
    // between tests.
    void SetUp() override { ShapeSprites::StartAfresh(); }
    void TearDown() override { ShapeSprites::StartAfresh(); }

    // A white shape, a coloured one and a sliced one.
    static std::vector<SpritePtr> Ask() {
        return {ShapeSprites::Star(37, 5), ShapeSprites::RadialGradient({1, 0.5f, 0, 1}, {0, 0, 1, 0.5f}, 41),
                ShapeSprites::RoundedRect(13, 2)};
    }
    // Reads just the sprite's own rect within its page, so two copies compare equal even when they
    // were placed at different spots.
    static std::vector<Color32> Texels(const Sprite& s) {
        std::vector<Color32> out;
        const Texture2D& t = *s.texture;
        for (int y = 0; y < static_cast<int>(s.rect.height); ++y)
            for (int x = 0; x < static_cast<int>(s.rect.width); ++x)
                out.push_back(t.GetPixel(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y));
        return out;
    }
    std::string CachePath() const { return (dataDir() / "shapes.cache").string(); }
};

TEST_F(ShapeCacheTest, ALaterRunPlacesTheSavedShapesWithoutDrawingThem) {
    const std::vector<SpritePtr> before = Ask();
    EXPECT_TRUE(ShapeSprites::CacheBehind());
    std::string error;
    ASSERT_TRUE(ShapeSprites::SaveCache(CachePath(), error)) << error;
    EXPECT_FALSE(ShapeSprites::CacheBehind());

    ShapeSprites::StartAfresh(); // the next run
    ASSERT_TRUE(ShapeSprites::LoadCache(CachePath(), error)) << error;
    // Loading alone places the shapes: the page is there before anything is asked for.
    EXPECT_EQ(ShapeSprites::PageCount(), 1);
    const std::vector<SpritePtr> after = Ask();
    EXPECT_FALSE(ShapeSprites::CacheBehind()) << "asking for a cached shape draws nothing";
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]->name);
        // The old sprites are still held by before, so a differing pointer proves a new sprite and
        // not a reused address.
        EXPECT_NE(after[i], before[i]);
        EXPECT_EQ(after[i]->name, before[i]->name);
        EXPECT_EQ(after[i]->border, before[i]->border);
        EXPECT_EQ(after[i]->rect.width, before[i]->rect.width);
        EXPECT_EQ(Texels(*after[i]), Texels(*before[i]));
    }

    // A shape the cache lacks is still drawn, and the cache is then behind.
    ShapeSprites::Circle(23);
    EXPECT_TRUE(ShapeSprites::CacheBehind());
}

TEST_F(ShapeCacheTest, OnlyTheShapesOfStartUpAreKept) {
    const std::vector<SpritePtr> startUp = Ask();
    // Has to come before the circle is drawn, since it decides which shapes the save includes.
    ShapeSprites::EndStartUp();
    ShapeSprites::Circle(29); // a popup opened later
    std::string error;
    ASSERT_TRUE(ShapeSprites::SaveCache(CachePath(), error)) << error;
    EXPECT_FALSE(ShapeSprites::CacheBehind()) << "the later shape is not owed to the cache";

    // This also opens start-up again, which is why the circle drawn below counts as owed to the
    // cache.
    ShapeSprites::StartAfresh();
    ASSERT_TRUE(ShapeSprites::LoadCache(CachePath(), error)) << error;
    Ask();
    EXPECT_FALSE(ShapeSprites::CacheBehind());
    ShapeSprites::Circle(29);
    EXPECT_TRUE(ShapeSprites::CacheBehind()) << "drawn anew: it was not in the file";
}

TEST_F(ShapeCacheTest, ADamagedOrForeignCachePlacesNothing) {
    Ask();
    std::string error;
    ASSERT_TRUE(ShapeSprites::SaveCache(CachePath(), error)) << error;
    std::vector<char> good;
    {
        std::ifstream in(CachePath(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Guards the cut of 300 bytes below, which needs a file longer than that.
    ASSERT_GT(good.size(), 1000u);
    std::vector<char> flipped = good;
    // Flipping a bit changes the byte whatever its value was. Being in the middle, it leaves the
    // start of the file intact, so the answer is "is damaged" and not "is not a shape cache".
    flipped[flipped.size() / 2] ^= 0x40;
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"not one at all", {'h', 'e', 'l', 'l', 'o'}, "is not a shape cache"},
        {"a glyph cache",
         {'S', 'M', 'G', 'L', 'Y', 'P', 'H', 'S', 0, 0, 0, 0, 0, 0, 0, 0},
         "is not a shape cache"},
        {"cut short", std::vector<char>(good.begin(), good.end() - 300), "is damaged"},
        {"a byte changed", flipped, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // LoadCache reads them.
        std::ofstream(CachePath(), std::ios::binary | std::ios::trunc)
            .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        // Drops the pages left by Ask(), so the page count below reflects this load alone.
        ShapeSprites::StartAfresh();
        EXPECT_FALSE(ShapeSprites::LoadCache(CachePath(), error));
        EXPECT_EQ(error, "the shape cache '" + CachePath() + "' " + c.says);
        EXPECT_EQ(ShapeSprites::PageCount(), 0);
        // A refused file leaves nothing owed either: the cache falls behind when a shape is drawn,
        // not when a load fails.
        EXPECT_FALSE(ShapeSprites::CacheBehind());
    }
}

} // namespace
} // namespace smtest
