// The real game, headless, in each of the two older painting scenes: autoplay plays a round to
// the end (paints the shoe, the match panel counts up) and takes the next shoe, which comes up
// as the next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

TEST(PrototypeAutoplayE2E, EachOlderSceneIsPlayedToTheEndOfARoundAndOnToTheNextShoe) {
    struct Case {
        const char* scene;
        bool logsProgress; // the five-pot progress writes each reading to the log
    };
    for (const Case c : {Case{"five-pot", true}, Case{"two-pot", false}}) {
        TempDir dir;
        const std::string out =
            RunUntilLine({"--headless", "--scene", c.scene, "--autoplay", "--data-dir",
                          (dir.path() / "d").string(), "--fixed-dt", "0.1", "--seed", "3"},
                         "Autoplay: round started (Level 2)", 120);
        ASSERT_FALSE(out.empty()) << c.scene << ": the second round never started";
        EXPECT_NE(out.find("Autoplay: round started (Level 1)\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("\nprogress bar: ") != std::string::npos, c.logsProgress) << out;
        // The match bar has counted up to the painted share: at least the done band's.
        const auto finished = out.find("Autoplay: round finished (1, Match ");
        ASSERT_NE(finished, std::string::npos) << out;
        EXPECT_GE(std::stoi(out.substr(finished + 35)), 65) << out.substr(finished);
    }
}

} // namespace
} // namespace smtest
