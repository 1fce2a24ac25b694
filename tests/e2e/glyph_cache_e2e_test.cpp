// The data folder's caches of what start-up makes (the labels' glyphs, the interface's shapes)
// as the game keeps them: written at quit, used by the next run without a word, and a damaged
// one said once and replaced; and the shipped shapes are the ones a first start draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

struct CacheFile {
    const char* file;
    const char* magic;
    const char* damagedLine; // its path goes between the two halves
    const char* damagedTail;
    std::uintmax_t least; // bytes the game's own surely take
};

const CacheFile kCaches[] = {
    {"glyphs.cache", "SMGLYPHS", "Fonts: the glyph cache '",
     "' is not a glyph cache; its glyphs are made again", 10000},
    {"shapes.cache", "SMSHAPES", "Shapes: the shape cache '",
     "' is not a shape cache; its shapes are made again", 10000},
};

TEST(GlyphCacheE2E, ADamagedCacheIsSaidOnceAndReplacedByOneTheNextRunUses) {
    TempDir dir;
    const auto data = dir.path() / "data";
    SeedReturningPlayer(data);
    const std::vector<std::string> args = {"--headless",  "--window", "270x480", "--data-dir",
                                           data.string(), "--frames", "30",      "--draw-every-frame"};
    struct Case {
        const char* what;
        std::string bytes; // written before the run into every cache; empty: no file
        bool said;         // the run says a line about each
    };
    const Case cases[] = {
        {"no cache yet", "", false},
        {"the one the last run wrote", "keep", false},
        {"damaged", "not a cache at all", true},
        {"the one written in its place", "keep", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const CacheFile& f : kCaches) {
            if (c.bytes.empty())
                std::filesystem::remove(data / f.file);
            else if (c.bytes != "keep")
                std::ofstream(data / f.file, std::ios::binary | std::ios::trunc) << c.bytes;
        }
        std::string out;
        ASSERT_EQ(RunToEnd(args, out, dir.path()), 0) << out;
        EXPECT_EQ(out.find("Fonts: ") != std::string::npos, c.said) << out;
        EXPECT_EQ(out.find("Shapes: ") != std::string::npos, c.said) << out;
        for (const CacheFile& f : kCaches) {
            SCOPED_TRACE(f.file);
            const auto cache = data / f.file;
            if (c.said) {
                EXPECT_NE(out.find(f.damagedLine + cache.string() + f.damagedTail + "\n"), std::string::npos)
                    << out;
            }
            ASSERT_TRUE(std::filesystem::exists(cache));
            std::ifstream in(cache, std::ios::binary);
            std::string magic(8, '\0');
            in.read(magic.data(), 8);
            EXPECT_EQ(magic, f.magic);
            EXPECT_GT(std::filesystem::file_size(cache), f.least);
        }
    }
}

// The shipped shapes are what a first start draws, texel for texel and in the same order: made
// by scripts/glyph-cache, which is run again after a change to the shapes the first frame asks
// for or to how they are drawn.
TEST(GlyphCacheE2E, TheShippedShapesAreTheOnesAFirstStartDraws) {
    TempDir dir;
    const std::string source = Env("SM_SOURCE_DIR");
    ASSERT_FALSE(source.empty());
    const auto assets = dir.path() / "assets";
    std::filesystem::copy(source + "/assets", assets, std::filesystem::copy_options::recursive);
    const auto shipped = assets / "ui" / "shapes.cache";
    const std::string expected = ReadAll(shipped);
    ASSERT_GT(expected.size(), 10000u);
    std::filesystem::remove(shipped);
    const auto data = dir.path() / "data";
    std::string out;
    ASSERT_EQ(RunToEnd({"--headless", "--window", "540x960", "--data-dir", data.string(), "--frames", "1"},
                       out, dir.path(), GameBinary(), "SOLEMARK_ASSETS='" + assets.string() + "'"),
              0)
        << out;
    EXPECT_TRUE(ReadAll(data / "shapes.cache") == expected) << "run scripts/glyph-cache again";
}

} // namespace
} // namespace smtest
