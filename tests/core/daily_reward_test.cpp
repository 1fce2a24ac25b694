// The daily reward popup in the game scene: which day it offers after which claim, the claim
// and its one save with the coins, the big prize's day with and without a category left, the
// waiting time, and the day tiles' texts.
#include <cstdlib>

#include "core/GameSceneFixture.h"
#include "menus/DailyRewardUI.h"
#include "menus/DailyRewardsInterface.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "scene_controls/particleAttractorMove.h"

namespace smtest {
namespace {

// Drives the reward popup through real scene loads with a fixed clock. StartAfterClaim writes the
// last claim into PlayerPrefs, loads the scene and steps a frame, and the tests then press buttons
// and read back texts, tiles and saved values. The preferences have to be in place before the
// load, since the popup takes its starting state from them. Time moves by StepSeconds for
// animations and by fixing DailyRewardsClock for the wait. The day tiles at the end are built by
// hand, without the game scene.
constexpr std::int64_t kDay = 86400;

class DailyRewardTest : public GameSceneTest {
protected:
    // The time zone is set before any scene loads, because the popup's waiting time runs to a
    // local midnight. In UTC, noon is 12 hours from it.
    DailyRewardTest() {
        // Local midnights at whole days from the fixture's noon.
        const char* tz = std::getenv("TZ");
        // Copied into a string, since the pointer from getenv may no longer hold the old value
        // after setenv.
        savedTz_ = tz ? tz : "";
        // Tells an unset TZ from an empty one, which savedTz_ alone cannot do.
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        owned = TestCategory("Cat_Own", TypeOfShoes::Tiger,
                             {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})});
        locked = TestCategory("Cat_New", TypeOfShoes::Murica,
                              {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false);
    }
    // Puts the process's time zone back for the tests that run after this one; tzset makes the C
    // library read the restored value.
    ~DailyRewardTest() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A start of the game after day lastDay was claimed `daysAgo` days before the fixture's noon
    // (negative: a clock now set back before the claim).
    void StartAfterClaim(int lastDay, int daysAgo, bool withLocked = true) {
        PlayerPrefs::SetInt("LastReward", lastDay);
        // Seconds as decimal text. With daysAgo 1 the claim lies 86400 seconds before the
        // fixture's noon, with -2 it lies 172800 seconds after it.
        PlayerPrefs::SetString("LastRewardTime", std::to_string(kTestNow - daysAgo * kDay));
        Load(withLocked ? std::vector<CategoriePtr>{owned, locked} : std::vector<CategoriePtr>{owned});
        Step(); // the scheduler knows the time
    }
    // Looked up on each call, because every StartAfterClaim loads the scene again and a reference
    // kept from before would belong to the old one.
    DailyRewardsInterface& popup() { return *gm().dailyReward->GetComponent<DailyRewardsInterface>(); }
    bool Open() { return popup().canvas->gameObject()->activeSelf(); }
    // Reads the button's own flag, so a button can count as shown while the popup around it is
    // hidden. The countdown test relies on this.
    bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    // The tiles' states as letters: C claimed, A available, U still to come.
    std::string Tiles() {
        // Besides building the string, this checks each tile's background colour against its
        // state, so every comparison of Tiles() covers the colours too.
        std::string out;
        for (auto& t : popup().dailyRewardsUI) {
            out += t->state == DailyRewardState::CLAIMED               ? 'C'
                   : t->state == DailyRewardState::UNCLAIMED_AVAILABLE ? 'A'
                                                                       : 'U';
            const bool lit = t->state != DailyRewardState::UNCLAIMED_UNAVAILABLE;
            EXPECT_EQ(t->imageRewardBackground->color(), lit ? t->colorClaim : t->colorUnclaimed)
                << "day " << t->day;
        }
        return out;
    }
    std::string TimeDue() { return popup().textTimeDue->text(); }

    CategoriePtr owned, locked;

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(DailyRewardTest, ThePopupOffersTheDayThatFollowsTheLastClaim) {
    // A claim of day 2 made yesterday leads to day 3, but made two days ago it starts again at day
    // 1, as does a finished day 7. A claim dated two days ahead waits for the midnight after it:
    // 48 + 12 = 60 hours.
    const struct {
        const char* what;
        int lastDay, daysAgo;
        bool open;
        const char* tiles;
        const char* timeDue;
    } cases[] = {
        {"yesterday's claim", 2, 1, true, "CCAUUUU", "You can claim your reward!"},
        {"a missed day", 2, 2, true, "AUUUUUU", "You can claim your reward!"},
        {"a completed run", 7, 1, true, "AUUUUUU", "You can claim your reward!"},
        {"today's claim", 1, 0, false, "CUUUUUU", "Come back in 12:00:00 for your next reward"},
        {"a clock set back", 3, -2, false, "CCCUUUU", "Come back in 60:00:00 for your next reward"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfterClaim(c.lastDay, c.daysAgo);
        EXPECT_EQ(Open(), c.open);
        EXPECT_EQ(Tiles(), c.tiles);
        EXPECT_EQ(TimeDue(), c.timeDue);
        EXPECT_EQ(Shown(popup().buttonClaim), c.open);
        // Claim and close swap places: while a reward is waiting, the close button is hidden.
        EXPECT_EQ(Shown(popup().buttonClose), !c.open);
    }
}

TEST_F(DailyRewardTest, AClaimPaysItsDayAndSavesTheCoinsWithTheClaim) {
    StartAfterClaim(2, 1);
    // Drops pulses from the scene's start, so the exact comparison below sees the claim's pulse
    // alone.
    pulses().clear();
    popup().buttonClaim->Press();
    EXPECT_EQ(gm().coins, 200);
    EXPECT_EQ(gm().coinsText->text(), "200");
    EXPECT_EQ(pulses(), std::vector<engine::HapticPulse>{engine::HapticPulse::Success});
    const auto bursts = world().FindObjectsOfType<particleAttractorMove>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->target.get(), gm().targetParticle.get());
    EXPECT_EQ(Tiles(), "CCCUUUU");
    EXPECT_FALSE(Shown(popup().buttonClaim));
    EXPECT_TRUE(Shown(popup().buttonClose));
    // The countdown text is read after a frame has run, while the tiles and buttons above are
    // checked right after the press.
    Step();
    EXPECT_EQ(TimeDue(), "Come back in 12:00:00 for your next reward");
    // Searches the whole log, as other events may be recorded around the claim. The value is the
    // day claimed, 3, not the coins paid.
    bool reported = false;
    for (const auto& e : EventLog::Current().Recorded())
        reported =
            reported || (e["event"] == "design" && e["eventId"] == "DailyReward:Day" && e["value"] == 3.0);
    EXPECT_TRUE(reported);

    // Quit at once: the coins and the claim were saved together.
    RestartStore();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 200);
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward", 0), 3);
    popup().buttonClose->Press();
    EXPECT_FALSE(Open());
}

TEST_F(DailyRewardTest, TheBigPrizeGivesTheFirstLockedCategoryOrThreeThousandCoins) {
    StartAfterClaim(6, 1);
    // Belongs to the scene loaded above, so it must not be used after the second StartAfterClaim
    // further down.
    DailyRewardUI& seventh = *popup().dailyRewardsUI.back();
    EXPECT_EQ(seventh.imageRewardBackground->sprite(), seventh.mysteryLoot);
    EXPECT_FALSE(seventh.imageReward->enabled());
    EXPECT_EQ(seventh.textReward->text(), "Mystery Shoes");

    popup().buttonClaim->Press();
    EXPECT_EQ(gm().coins, 0) << "the prize is a shoe, not coins";
    EXPECT_EQ(popup().bigPriceCategorie, locked);
    ASSERT_TRUE(popup().bigPriceShoes);
    EXPECT_EQ(popup().bigPriceShoes->layer(), DailyRewardsInterface::kPrizeLayer);
    if (auto* r = popup().bigPriceShoes->GetComponent<engine::MeshRenderer>()) {
        EXPECT_EQ(r->sharedMaterial(), gm().lockMaterial);
    }
    EXPECT_TRUE(popup().BigPrice->gameObject()->activeSelf());
    // The popup cannot be closed from under the open prize panel; its close button works again
    // once the prize is collected.
    EXPECT_FALSE(popup().buttonClose->IsInteractable());
    // Owned from the claim on, saved with it: a game closed with the panel open keeps it.
    RestartStore();
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward", 0), 7);
    EXPECT_TRUE(locked->CategorieIsUnlock());

    // At 0.6 seconds the collect button is still locked, and at 1.6 seconds in total it can be
    // pressed.
    StepSeconds(0.6f);
    EXPECT_FALSE(popup().ButtonCloseBigPrice->IsInteractable()) << "the collect button fades in first";
    StepSeconds(1.f);
    ASSERT_TRUE(popup().ButtonCloseBigPrice->IsInteractable());
    popup().ButtonCloseBigPrice->Press();
    // Leaves time for the panel to close; the shoe is gone and the popup's own close button usable
    // by then.
    StepSeconds(0.7f);
    EXPECT_FALSE(popup().bigPriceShoes);
    EXPECT_TRUE(popup().buttonClose->IsInteractable());

    // Every category owned: the big prize's day pays 3000 coins instead.
    gm().coins = 0;
    // Loads with the owned category alone, so the claim finds nothing locked to give.
    StartAfterClaim(6, 1, false);
    popup().buttonClaim->Press();
    EXPECT_EQ(gm().coins, 3000);
    EXPECT_EQ(gm().coinsText->text(), "3000");
    EXPECT_FALSE(popup().BigPrice->gameObject()->activeSelf());
}

// The big prize panel's stage and collect button are made when it first shows: by the claim of
// the seventh day (above) or by its object shown some other way, with a working button either way.
TEST_F(DailyRewardTest, TheBigPrizePanelIsMadeWhenItFirstShowsByAnyRoute) {
    // Each pass reloads the scene, so the panel starts unmade both times. The claim pass leaves
    // the locked category owned, which does not matter to the second pass, as it claims nothing.
    for (const bool byClaim : {true, false}) {
        SCOPED_TRACE(byClaim ? "the claim" : "shown directly");
        StartAfterClaim(6, 1);
        ASSERT_TRUE(popup().BigPrice);
        EXPECT_FALSE(popup().ButtonCloseBigPrice) << "made with the scene";
        EXPECT_FALSE(popup().BigPriceSpawnPoint);
        if (byClaim)
            popup().buttonClaim->Press();
        else
            popup().BigPrice->gameObject()->SetActive(true);
        Step();
        ASSERT_TRUE(popup().ButtonCloseBigPrice && popup().BigPriceSpawnPoint && popup().Radial);
        EXPECT_EQ(byClaim, bool(popup().bigPriceShoes)) << "the prize's shoe stands on the made stage";
        // A repeated call has to leave the existing button and stage alone; the count by name
        // below would be 2 if it made another set.
        popup().EnsureBigPrice(); // nothing more is made
        int collects = 0;
        for (auto* b : world().FindObjectsOfType<engine::Button>())
            collects += b->gameObject()->name() == "ButtonCloseBigPrice";
        EXPECT_EQ(collects, 1);
        // Invokes the handler directly instead of pressing, because one frame after showing, the
        // button has not finished fading in.
        popup().ButtonCloseBigPrice->onClick.Invoke();
        StepSeconds(0.7f);
        EXPECT_EQ(popup().BigPrice->transform()->localScale().x, 0.f) << "the collect button closes it";
    }
}

TEST_F(DailyRewardTest, TheWaitCountsDownAndEndsWithTheClaimButtonInTheHiddenPopup) {
    StartAfterClaim(1, 0);
    ASSERT_FALSE(Open());
    // Midnight is 43200 seconds after noon, so this is one second short of it. The second Fix
    // lands exactly on midnight, which already counts as claimable.
    DailyRewardsClock::Current().Fix(kTestNow + 12 * 3600 - 1);
    Step();
    EXPECT_EQ(TimeDue(), "Come back in 00:00:01 for your next reward");
    DailyRewardsClock::Current().Fix(kTestNow + 12 * 3600);
    Step();
    EXPECT_TRUE(popup().readyToClaim);
    EXPECT_TRUE(Shown(popup().buttonClaim));
    EXPECT_EQ(TimeDue(), "You can claim your reward!");
    EXPECT_FALSE(Open()) << "the popup is not reopened over the game";
}

class DayTileTest : public TestWorld {};

TEST_F(DayTileTest, TheRewardTextIsTheAmountOrTheUnitBelowOne) {
    // From 1 upwards the amount is shown, with the unit added when showRewardName is set. At 0 or
    // below the unit stands alone, even with showRewardName off, as for the mystery prize's -1.
    const struct {
        int amount;
        const char* unit;
        bool showRewardName;
        const char* text;
    } cases[] = {
        {100, "Coins", false, "100"},
        {100, "Coins", true, "100 Coins"},
        {1, "Coin", true, "1 Coin"},
        {0, "Coins", true, "Coins"},
        {-1, "Mystery Shoes", false, "Mystery Shoes"},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::CreateWith<RectTransform>("Tile");
        auto* tile = go->AddComponent<DailyRewardUI>();
        // Both text components are attached before Initialize, which writes the day and the reward
        // into them.
        tile->textDay = uibuild::AddText(
            uibuild::NewRect("Day", go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}), "", 10,
            Color::White());
        tile->textReward = uibuild::AddText(
            uibuild::NewRect("Reward", go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}), "", 10,
            Color::White());
        tile->showRewardName = c.showRewardName;
        tile->day = 4;
        tile->reward = {c.unit, c.amount, nullptr};
        // Called last, since it forms the texts from the fields set above; changing day or reward
        // comes before it.
        tile->Initialize();
        EXPECT_EQ(tile->textReward->text(), c.text);
        EXPECT_EQ(tile->textDay->text(), "Day 4");
    }
}

} // namespace
} // namespace smtest
