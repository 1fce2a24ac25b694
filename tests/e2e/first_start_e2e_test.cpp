// The real game's first start, playing by itself: the privacy notice, the tutorial's level, its
// victory and reward; then the next start, the normal one, with the daily reward popup, whose
// claim is killed the way a phone kills an app. The store and the event log tell what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

std::vector<std::string> Autoplay(const std::filesystem::path& data) {
    return {"--headless", "--autoplay", "--seed", "5", "--fixed-dt", "0.02", "--data-dir", data.string()};
}

// The number in the last line that starts with mark, as in "Autoplay: ... (C coins)".
int CoinsAfter(const std::string& out, const std::string& mark) {
    const std::size_t at = out.rfind(mark);
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + mark.size()));
}

// Each line appears, in this order.
void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const auto& line : lines) {
        const std::size_t at = out.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << out;
        from = at + line.size();
    }
}

TEST(FirstStartE2E, NoticeTutorialAndRewardThenTheDailyClaimSurvivesAKill) {
    ASSERT_TRUE(std::filesystem::exists(GameBinary()));
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto db = (data / "settings.db").string();

    const std::string first = RunUntilLine(Autoplay(data), "Autoplay: reward paid (");
    ASSERT_FALSE(first.empty()) << "the tutorial's reward was never paid";
    ExpectInOrder(first,
                  {"No save data is available\n", "Level Started\n", "Autoplay: accepts the privacy notice\n",
                   "Level Finished: 1\n", "Autoplay: reward paid ("});
    EXPECT_EQ(first.find("Autoplay: claims the daily reward"), std::string::npos)
        << "the tutorial has no popup";
    const int paid = CoinsAfter(first, "Autoplay: reward paid (");
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        EXPECT_EQ(store.GetInt("AcceptPrivacy", 0), 1);
        EXPECT_EQ(store.GetInt("HasFinishFTUE", 0), 1);
        EXPECT_EQ(store.GetInt("LevelNumber", 0), 2);
        EXPECT_EQ(store.GetInt("Coins", 0), paid);
        EXPECT_FALSE(store.HasKey("LastReward"));
    }

    // The next start is the normal one: no notice, no tutorial, the daily popup offers day 1.
    // Killed right after the claim: its coins and the claim are in the store together.
    const std::string second = RunUntilLine(Autoplay(data), "Autoplay: claims the daily reward (");
    ASSERT_FALSE(second.empty()) << "no daily reward was claimed";
    EXPECT_EQ(second.find("No save data is available"), std::string::npos) << second;
    EXPECT_EQ(second.find("Autoplay: accepts the privacy notice"), std::string::npos) << second;
    EXPECT_EQ(second.find("Level Started"), std::string::npos) << "the claim comes before any level\n"
                                                               << second;
    const int claimed = CoinsAfter(second, "Autoplay: claims the daily reward (");
    EXPECT_EQ(claimed, paid + 100);
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        EXPECT_EQ(store.GetInt("LastReward", 0), 1);
        EXPECT_TRUE(store.HasKey("LastRewardTime"));
        EXPECT_EQ(store.GetInt("Coins", 0), claimed);
    }

    // The log of both runs: the tutorial's level, then the claim of day 1 before level 2.
    std::vector<std::string> seen;
    for (const auto& e : ReadEvents(data / "events.jsonl")) {
        if (e["event"] == "progression") seen.push_back(Progression(e));
        if (e["event"] == "design") seen.push_back(e["eventId"].get<std::string>() + " " + e["value"].dump());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Start 1", "Complete 1", "DailyReward:Day 1.0"}));

    // A third start on the same day offers nothing more.
    const std::string third = RunUntilLine(Autoplay(data), "Autoplay: level finished (1)");
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third.find("Autoplay: claims the daily reward"), std::string::npos) << third;
}

} // namespace
} // namespace smtest
