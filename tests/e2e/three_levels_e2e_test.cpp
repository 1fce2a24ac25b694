// The road of three levels on the real game, headless, with the sandbox ad network of the shipped
// configuration: the first two levels take the plain reward; the third fills the meta bar, the
// new-shoe popup offers the next category, a rewarded test video is watched to its end and
// closed, the category is unlocked and the reward is taken. The saved store and the event log
// must show all of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/tables/Catalog.h"
#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// At 0.1 s a frame: 8 presses held 45 frames paint the longest level; the reward buttons have
// faded in well before frame 420 of a level; a test video lasts 5 s (50 frames).
std::string ThreeLevelsScript(std::uint64_t& lastFrame) {
    std::ostringstream s;
    std::uint64_t start = 5;
    for (int level = 1; level <= 3; ++level) {
        s << start << " tap ButtonPlayRandomLevel\n";
        for (std::uint64_t part = 0, f = start + 7; part < 8; ++part, f += 50)
            s << f << " press 270 480\n" << f + 45 << " release\n";
        if (level < 3) {
            s << start + 420 << " tap ButtonRewardSimple\n";
            start += 470; // the coins fly for about two seconds, then the next level loads
            continue;
        }
        s << start + 420 << " tap ButtonMetaReward\n"
          << start + 480 << " tap AdCloseButton\n" // the countdown has run out: the reward is earned
          << start + 510 << " tap ButtonRewardSimple\n";
        lastFrame = start + 560;
    }
    return s.str();
}

TEST(ThreeLevelsE2E, TheThirdLevelUnlocksTheNextCategoryForAWatchedVideo) {
    TempDir dir;
    const auto data = dir.path() / "data";
    SeedReturningPlayer(data);
    const auto script = dir.path() / "three.txt";
    std::uint64_t last = 0;
    std::ofstream(script) << ThreeLevelsScript(last);
    UseSourceAssets();
    const std::string cmd = "'" + GameBinary().string() + "' --headless --data-dir '" + data.string() +
                            "' --fixed-dt 0.1 --seed 3 --script '" + script.string() + "' --frames " +
                            std::to_string(last) + " > '" + (dir.path() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir.path() / "out.txt");
    const std::string out = ReadAll(dir.path() / "out.txt");
    for (const char* line : {"Level Finished: 3\n", "RewardedVideoManager::ShowRewardedVideoButtonClicked\n",
                             "RewardedVideoManager::RewardedVideoAdRewardedEvent, amount = 1 name = Coins\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;

    engine::SettingsStore store;
    ASSERT_TRUE(store.Open((data / "settings.db").string()));
    const std::string second(content::ShoeKindName(content::Categories().at(1).kind));
    EXPECT_EQ(store.GetInt("Solemark_Cat_" + second, 0), 1) << "the category won in the popup is owned";
    EXPECT_FLOAT_EQ(store.GetFloat("ProgressBarMetaEarn", -1), 0.f) << "the meta bar starts again";
    EXPECT_EQ(store.GetInt("LevelNumber", 0), 4);
    EXPECT_GT(store.GetInt("Coins", 0), 0);

    // The third finish, then the watched video's reward, reported as the network's click.
    std::vector<std::string> seen;
    for (const auto& e : ReadEvents(data / "events.jsonl")) {
        if (e["event"] == "progression")
            seen.push_back(Progression(e));
        else if (e["event"] == "ad" && e["adType"] == "RewardedVideo")
            seen.push_back(e["action"].get<std::string>() + " " + e["placement"].get<std::string>());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Start 1", "Complete 1", "Start 2", "Complete 2", "Start 3",
                                              "Complete 3", "Clicked DefaultRewardedVideo"}));
}

} // namespace
} // namespace smtest
