// Autoplay on the real game with the sandbox network: when it asks for the video reward it
// watches the test video to its reward, closes it, and is paid the video's reward, never the
// plain one pressed while the verdict is still on its way.
#include <gtest/gtest.h>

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

} // namespace
} // namespace smtest
