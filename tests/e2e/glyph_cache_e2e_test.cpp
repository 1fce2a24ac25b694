// The data folder's glyph cache as the game keeps it: written at quit, used by the next run
// without a word, and a damaged one said once and replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

TEST(GlyphCacheE2E, ADamagedCacheIsSaidOnceAndReplacedByOneTheNextRunUses) {
    TempDir dir;
    const auto data = dir.path() / "data";
    SeedReturningPlayer(data);
    const auto cache = data / "glyphs.cache";
    const std::vector<std::string> args = {"--headless",  "--window", "270x480", "--data-dir",
                                           data.string(), "--frames", "30",      "--draw-every-frame"};
    struct Case {
        const char* what;
        std::string bytes; // written before the run; empty: no file
        std::string says;  // the run's line about it; empty: none
    };
    const Case cases[] = {
        {"no cache yet", "", ""},
        {"the one the last run wrote", "keep", ""},
        {"damaged", "not a glyph cache at all",
         "Fonts: the glyph cache '" + cache.string() + "' is not a glyph cache; its glyphs are made again"},
        {"the one written in its place", "keep", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty())
            std::filesystem::remove(cache);
        else if (c.bytes != "keep")
            std::ofstream(cache, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string out;
        ASSERT_EQ(RunToEnd(args, out, dir.path()), 0) << out;
        if (c.says.empty())
            EXPECT_EQ(out.find("Fonts: "), std::string::npos) << out;
        else
            EXPECT_NE(out.find(c.says + "\n"), std::string::npos) << out;
        ASSERT_TRUE(std::filesystem::exists(cache));
        std::ifstream in(cache, std::ios::binary);
        std::string magic(8, '\0');
        in.read(magic.data(), 8);
        EXPECT_EQ(magic, "SMGLYPHS");
        EXPECT_GT(std::filesystem::file_size(cache), 10000u) << "the labels' glyphs are in it";
    }
}

} // namespace
} // namespace smtest
