// The glyph cache: what one run rasterised, the next places without rasterising, and a file
// that is damaged or made from other fonts places nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/Assets.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

// Each test gets fonts of its own in the default slots (fresh glyph tables, so every glyph it
// asks for is placed anew in the shared atlas) and gives the old ones back.
class GlyphCacheTest : public UiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadUiFonts());
        oldText_ = Font::Default();
        oldIcons_ = Font::Icons();
        UseNewFonts();
    }
    void TearDown() override {
        Font::SetDefault(oldText_);
        Font::SetIcons(oldIcons_);
    }
    void UseNewFonts() {
        std::string error;
        auto text = Font::FromFile(AssetPath("fonts/Comfortaa-Bold.ttf"), error);
        auto icons = Font::FromFile(AssetPath("fonts/fontawesome-webfont.ttf"), error);
        ASSERT_TRUE(text && icons) << error;
        text->SetFallback(icons);
        Font::SetDefault(text);
        Font::SetIcons(icons);
    }
    // The text's glyphs, an icon among them, rasterised into the atlas.
    static void Ask(const std::string& text) {
        for (unsigned char c : text)
            Font::Default()->GetGlyph(c);
        Font::Default()->GetGlyph(0xf005); // a star, from the icon font
    }
    static std::vector<unsigned char> Alpha(const Glyph& g) {
        const Texture2D& tex = *Font::Atlas();
        const int x0 = static_cast<int>(g.u0 * static_cast<float>(tex.width()) + 0.5f);
        const int x1 = static_cast<int>(g.u1 * static_cast<float>(tex.width()) + 0.5f);
        std::vector<unsigned char> out;
        for (int y = static_cast<int>(g.v0); y < static_cast<int>(g.v1); ++y)
            for (int x = x0; x < x1; ++x)
                out.push_back(tex.Data()[static_cast<std::size_t>(y) * tex.width() + x].a);
        return out;
    }
    std::string CachePath() const { return (dataDir() / "glyphs.cache").string(); }
    std::vector<char> ReadCache() const {
        std::ifstream in(CachePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteCache(const std::vector<char>& bytes) const {
        std::ofstream out(CachePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    FontPtr oldText_, oldIcons_;
};

TEST_F(GlyphCacheTest, ALaterRunPlacesTheSavedGlyphsWithoutRasterisingThem) {
    Ask("Paint 12!");
    std::string error;
    ASSERT_TRUE(Font::SaveGlyphCache(CachePath(), error)) << error;
    EXPECT_FALSE(Font::GlyphCacheBehind());
    const Glyph before = Font::Default()->GetGlyph('P');
    const std::vector<unsigned char> beforeAlpha = Alpha(before);
    const Glyph beforeIcon = Font::Default()->GetGlyph(0xf005);

    UseNewFonts(); // the next run: the same font files, nothing rasterised yet
    ASSERT_TRUE(Font::LoadGlyphCache(CachePath(), error)) << error;
    EXPECT_FALSE(Font::GlyphCacheBehind());
    const Glyph& after = Font::Default()->GetGlyph('P');
    // Asking for a cached glyph rasterises and places nothing.
    Ask("Paint 12!");
    EXPECT_FALSE(Font::GlyphCacheBehind());
    EXPECT_TRUE(after.hasBitmap);
    EXPECT_EQ(after.font, Font::Default().get());
    EXPECT_FLOAT_EQ(after.advance, before.advance);
    EXPECT_FLOAT_EQ(after.x0, before.x0);
    EXPECT_FLOAT_EQ(after.x1, before.x1);
    EXPECT_FLOAT_EQ(after.y0, before.y0);
    EXPECT_FLOAT_EQ(after.y1, before.y1);
    EXPECT_EQ(Alpha(after), beforeAlpha);
    const Glyph& icon = Font::Default()->GetGlyph(0xf005);
    EXPECT_EQ(icon.font, Font::Icons().get());
    EXPECT_EQ(Alpha(icon), Alpha(beforeIcon));

    // A glyph the cache lacks is still rasterised, and the cache is then behind.
    Font::Default()->GetGlyph('Q');
    EXPECT_TRUE(Font::GlyphCacheBehind());
}

TEST_F(GlyphCacheTest, ADamagedOrForeignCachePlacesNothing) {
    Ask("Shop");
    std::string error;
    ASSERT_TRUE(Font::SaveGlyphCache(CachePath(), error)) << error;
    const std::vector<char> good = ReadCache();
    ASSERT_GT(good.size(), 100u);

    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* says;
    };
    std::vector<char> flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;
    std::vector<char> badMagic = good;
    badMagic[0] = 'X';
    const std::vector<Case> cases = {
        {"empty", {}, "is not a glyph cache"},
        {"not one at all", {'h', 'e', 'l', 'l', 'o'}, "is not a glyph cache"},
        {"another magic", badMagic, "is not a glyph cache"},
        {"cut short", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size()) - 300),
         "is damaged"},
        {"a byte changed", flipped, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCache(c.bytes);
        UseNewFonts();
        EXPECT_FALSE(Font::LoadGlyphCache(CachePath(), error));
        EXPECT_EQ(error, "the glyph cache '" + CachePath() + "' " + c.says);
        // Nothing was placed: the first glyph asked for is rasterised.
        EXPECT_FALSE(Font::GlyphCacheBehind());
        Font::Default()->GetGlyph('S');
        EXPECT_TRUE(Font::GlyphCacheBehind());
        ASSERT_TRUE(Font::SaveGlyphCache((dataDir() / "other.cache").string(), error)) << error;
    }

    // Made from other font files: the two fonts' places swapped.
    WriteCache(good);
    const FontPtr text = Font::Default(), icons = Font::Icons();
    Font::SetDefault(icons);
    Font::SetIcons(text);
    EXPECT_FALSE(Font::LoadGlyphCache(CachePath(), error));
    EXPECT_EQ(error, "the glyph cache '" + CachePath() + "' was made from other font files");

    EXPECT_FALSE(Font::LoadGlyphCache((dataDir() / "none.cache").string(), error));
    EXPECT_EQ(error, "no glyph cache '" + (dataDir() / "none.cache").string() + "'");
}

TEST_F(GlyphCacheTest, TheShippedCacheIsMadeFromTheShippedFonts) {
    // scripts/glyph-cache makes it again after a font changes.
    std::string error;
    EXPECT_TRUE(Font::LoadGlyphCache(AssetPath("fonts/glyphs.cache"), error)) << error;
    EXPECT_TRUE(Font::Default()->GetGlyph('A').hasBitmap);
    EXPECT_FALSE(Font::GlyphCacheBehind()); // 'A' came from the file
}

} // namespace
} // namespace smtest
