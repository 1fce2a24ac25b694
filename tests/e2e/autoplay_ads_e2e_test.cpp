// The sandbox network on the real game. Autoplay: when it asks for the video reward it
// watches the test video to its reward, closes it, and is paid the video's reward, never the
// plain one pressed while the verdict is still on its way. And a bad configuration file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

TEST(AutoplayAdsE2E, AWatchedVideoPaysTheVideoReward) {
    TempDir dir;
    // With this seed the first victory asks for the video.
    const std::string out = RunUntilLine(
        {"--headless", "--autoplay", "--seed", "5", "--data-dir", (dir.path() / "data").string()},
        "Autoplay: reward paid");
    const std::size_t asked = out.find("Autoplay: asks for the video reward\n");
    ASSERT_NE(asked, std::string::npos) << out;
    const std::size_t rewarded = out.find("RewardedVideoManager::RewardedVideoAdRewardedEvent", asked);
    const std::size_t paid = out.find("Autoplay: reward paid", asked);
    ASSERT_NE(paid, std::string::npos) << out;
    EXPECT_LT(rewarded, paid) << "paid before the video's verdict came\n" << out;
    EXPECT_EQ(out.find("Autoplay: takes the plain reward", asked), std::string::npos) << out;
}

// An ads configuration named on the command line must be right: one line, exit code 2.
TEST(AdsConfigE2E, ABadConfigurationFileStopsTheGameWithOneLine) {
    TempDir dir;
    const auto bad = dir.path() / "bad.json";
    std::ofstream(bad) << R"({"appKey": 5})";
    for (const auto& file : {bad, dir.path() / "missing.json"}) {
        SCOPED_TRACE(file.string());
        const auto outFile = dir.path() / "out.txt";
        UseSourceAssets();
        const std::string cmd = "'" + GameBinary().string() + "' --headless --frames 2 --data-dir '" +
                                (dir.path() / "data").string() + "' --ads-config '" + file.string() +
                                "' > '" + outFile.string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        const std::string out = ReadAll(outFile);
        EXPECT_EQ(out.rfind("solemark: ads config ", 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

} // namespace
} // namespace smtest
