// A phone kills the game on the victory screen: the real game, playing by itself, is killed
// right after a finish and again right after a reward is paid, and the next start finds the
// finished level and the paid coins in the store. A kill that comes late (a loaded machine)
// finds them saved by the next level anyway, so the test never fails for timing; a kill in
// time shows whether the finish and the payment saved them themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// Small frames: the victory screen's 1.5 s before the reward and the burst's 2 s after it are
// about a hundred frames each, so a kill that follows the line lands inside them.
std::vector<std::string> Autoplay(const std::filesystem::path& data) {
    return {"--headless", "--autoplay", "--seed", "5", "--fixed-dt", "0.02", "--data-dir", data.string()};
}

// The coins held after the payment, from the last "Autoplay: reward paid (C coins)" line.
int PaidCoins(const std::string& out) {
    const std::string mark = "Autoplay: reward paid (";
    const std::size_t at = out.rfind(mark);
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + mark.size()));
}

TEST(VictoryKillE2E, AFinishAndAPaidRewardSurviveAKillOnTheVictoryScreen) {
    ASSERT_TRUE(std::filesystem::exists(GameBinary()));
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto db = (data / "settings.db").string();

    // Killed as the first level is finished: the level number goes with the meta progress.
    const std::string finished = RunUntilLine(Autoplay(data), "Autoplay: level finished (1)");
    ASSERT_FALSE(finished.empty()) << "the first level was never finished";
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        EXPECT_EQ(store.GetInt("LevelNumber", 0), 2);
        EXPECT_FLOAT_EQ(store.GetFloat("ProgressBarMetaEarn", 0.f), 0.33f);
    }

    // The next start plays level 2; killed as its reward is paid, before the coins have flown.
    const std::string paid = RunUntilLine(Autoplay(data), "Autoplay: reward paid (");
    ASSERT_FALSE(paid.empty()) << "no reward was paid";
    EXPECT_EQ(paid.find("No save data is available"), std::string::npos) << paid;
    EXPECT_NE(paid.find("Level Finished: 2\n"), std::string::npos) << paid;
    const int coins = PaidCoins(paid);
    EXPECT_GT(coins, 0);
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        EXPECT_EQ(store.GetInt("Coins", 0), coins);
        EXPECT_EQ(store.GetInt("LevelNumber", 0), 3);
    }

    // The start after that begins with those coins: its reward adds to them, or to what is left
    // of them once the autoplay has bought a category in the shop before the level.
    const std::string next = RunUntilLine(Autoplay(data), "Autoplay: reward paid (");
    ASSERT_FALSE(next.empty()) << "no reward was paid";
    EXPECT_NE(next.find("Level Finished: 3\n"), std::string::npos) << next;
    const std::string bought = "Autoplay: bought ";
    const std::size_t purchase = next.rfind(bought);
    const int before =
        purchase == std::string::npos ? coins : std::stoi(next.substr(next.find(" (", purchase) + 2));
    EXPECT_LE(before, coins);
    EXPECT_GT(PaidCoins(next), before);
}

} // namespace
} // namespace smtest
