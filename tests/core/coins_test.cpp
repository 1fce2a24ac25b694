// Every way the coins change in the real scene, at the edges of the count: a reward, a video
// reward, a daily claim, a purchase and the developer's gift stop at the largest count rather
// than wrap into a negative one, and what is saved is what is held.
#include <functional>
#include <limits>

#include "core/GameSceneFixture.h"
#include "menus/DailyRewardsInterface.h"
#include "menus/PopupShowButton.h"

namespace smtest {
namespace {

using newScripts::GameManager;

constexpr int kMax = std::numeric_limits<int>::max();

class CoinsTest : public GameSceneTest {
protected:
    void SetUp() override {
        // Yesterday's claim of day 2: today's day 3 is claimable.
        PlayerPrefs::SetInt("LastReward", 2);
        PlayerPrefs::SetString("LastRewardTime", std::to_string(kTestNow - 86400));
        owned = TestCategory("Cat_Own", TypeOfShoes::Tiger,
                             {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})});
        locked = TestCategory("Cat_New", TypeOfShoes::Murica,
                              {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false);
    }
    void Start(int coins) {
        PlayerPrefs::SetInt("Coins", coins);
        Load({owned, locked});
        Step(); // the daily scheduler knows the time
    }
    // Painted to its end, the bar filled and the reward buttons in.
    void FinishToTheRewards() {
        // The day's claim waits: the open daily popup holds the game's input.
        daily().Close();
        StepSeconds(1.f);
        Play(owned);
        RunPart(1.f);
        for (int i = 0; i < 600 && !gm().finishUpdate; ++i)
            Step();
        StepSeconds(gm().durationFade + 0.05f);
    }
    DailyRewardsInterface& daily() { return *gm().dailyReward->GetComponent<DailyRewardsInterface>(); }

    CategoriePtr owned, locked;
};

TEST_F(CoinsTest, EveryChangeOfTheCoinsStopsAtTheEdgesAndIsSavedAsHeld) {
    struct Case {
        const char* what;
        int coins;
        std::function<void()> change;
        int held;
    };
    const Case cases[] = {
        {"plain reward", kMax - 10,
         [this] {
             FinishToTheRewards();
             gm().ButtonRewardSimple->Press();
         },
         kMax},
        {"video reward of a huge level", 5,
         [this] {
             FinishToTheRewards();
             gm().currencyEarn = kMax / 2;
             gm().RewardDouble(true);
         },
         kMax},
        {"daily claim", kMax - 50, [this] { daily().buttonClaim->Press(); }, kMax},
        {"a negative day's amount", 30,
         [this] {
             daily().dailyRewards->rewards[2].reward = -500;
             locked->Unlock(); // nothing to give away: the amount is paid as it stands
             daily().buttonClaim->Press();
         },
         0},
        {"purchase at an edited negative price", kMax - 5,
         [this] {
             locked->Price = -1000;
             gm().shopPanel->OpenMenu();
             StepSeconds(1.2f);
             gm().shopPanel->OpenBuyPanel(locked);
             StepSeconds(1.6f);
             gm().shopPanel->buyShoesWithMoney->Press();
         },
         kMax},
        {"developer's gift", kMax - 999, [this] { gm().GiveMoney(); }, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FirstStart();
        SetUp();
        PlayerPrefs::SetInt("HasFinishFTUE", 1);
        PlayerPrefs::SetInt("AcceptPrivacy", 1);
        Start(c.coins);
        c.change();
        EXPECT_EQ(GameManager::coins, c.held);
        gm().SaveData(GameManager::levelNumber, GameManager::coins);
        RestartStore();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), c.held);
    }
}

} // namespace
} // namespace smtest
