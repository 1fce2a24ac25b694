// The first-time tutorial: the first start drops the player into the first owned category's
// first level with nothing but the colour panel, the hints follow the press, and the first
// finish ends the tutorial for good.
#include "core/FTUE.h"
#include "core/GameSceneFixture.h"
#include "platform/tween/TweenManager.h"

namespace smtest {
namespace {

class TutorialTest : public GameSceneTest {
protected:
    TutorialTest() {
        locked = TestCategory("Cat_Locked", TypeOfShoes::Murica,
                              {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false);
        owned = TestCategory(
            "Cat_Own", TypeOfShoes::Tiger,
            {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 4.f}, {selectColors::Blue, 1.f}}),
             TestLevel("T1", TypeOfShoes::Tiger, 1, {{selectColors::Red, 1.f}})});
    }
    // A new installation whose privacy notice is already accepted: the notice holds the
    // painting while it is up (its own tests show that).
    void FirstStartPastTheNotice() {
        FirstStart();
        PlayerPrefs::SetInt("AcceptPrivacy", 1);
    }
    // "hand", "hold" or "release": the hint whose groups are shown.
    std::string Hint() {
        const FTUE& f = *gm().ftueManager;
        const float hand = f.hand->alpha(), press = f.press->alpha(), hold = f.hold->alpha(),
                    release = f.release->alpha();
        if (hand == 1 && press == 1 && hold == 0 && release == 0) return "hand";
        if (hand == 0 && press == 0 && hold == 1 && release == 0) return "hold";
        if (hand == 0 && press == 0 && hold == 0 && release == 1) return "release";
        return "mixed";
    }
    CategoriePtr locked, owned;
};

TEST_F(TutorialTest, TheFirstStartPlaysTheFirstOwnedLevelWithNothingButTheColourPanel) {
    FirstStartPastTheNotice();
    Load({locked, owned});
    ASSERT_TRUE(gm().currentLevel);
    EXPECT_EQ(gm().currentLevel->gameObject()->name().rfind("Level_Tiger0", 0), 0u)
        << gm().currentLevel->gameObject()->name();
    ASSERT_GT(gm().bgImage.size(), 1u);
    EXPECT_EQ(gm().bgPanelImage->sprite(), gm().bgImage[1]);
    EXPECT_FALSE(gm().coinGo->activeSelf());
    EXPECT_FALSE(gm().retryButton->gameObject()->activeSelf());
    EXPECT_FALSE(gm().buttonShowLevel->gameObject()->activeSelf());
    EXPECT_FALSE(gm().hapticToggle->gameObject()->activeSelf());
    EXPECT_TRUE(gm().colorPanel->activeSelf());
    EXPECT_EQ(Hint(), "hand");
    Step();
    EXPECT_FALSE(gm().dailyReward) << "a tutorial run never shows the daily reward";
}

TEST_F(TutorialTest, TheHintsFollowThePressHoldAndRelease) {
    FirstStartPastTheNotice();
    Load({owned});
    const float runStart = part(0).currentPositionInPath;

    // A tap shorter than the controller's margin: hold at the press, hand at the release, and
    // the brush stays where it was.
    Press();
    EXPECT_EQ(Hint(), "hold");
    Release();
    EXPECT_EQ(Hint(), "hand");
    EXPECT_EQ(part(0).currentPositionInPath, runStart);

    // Held towards the end of the 4-unit path: still hold before 95 %, release from 95 % on; a
    // release short of the end goes back to the hand.
    Press();
    Hold(gm().marge + 3.4f / gm().speed);
    EXPECT_EQ(Hint(), "hold");
    Hold(0.5f / gm().speed);
    ASSERT_LT(part(0).currentPositionInPath, 4.f);
    EXPECT_EQ(Hint(), "release");
    Release();
    EXPECT_EQ(Hint(), "hand");

    // The part finished at its end: the next part starts with the hand again.
    Press();
    HoldThrough(4.f);
    Release();
    ASSERT_TRUE(part(0).isFinish);
    EXPECT_EQ(Hint(), "hand");

    // The first finish: the tutorial is over for good, its overlay and its loops gone.
    RunPart(1.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    Step();
    EXPECT_FALSE(gm().ftueManager);
    EXPECT_EQ(PlayerPrefs::GetInt("HasFinishFTUE", 0), 1);
}

TEST_F(TutorialTest, TheHintsLoopWhileTheOverlayLivesAndStopWithIt) {
    FirstStartPastTheNotice();
    Load({owned});
    engine::Transform* hand = gm().ftueManager->hand->transform();
    engine::Transform* hold = gm().ftueManager->hold->transform();
    // The hand's 2.3 s cycle: pressed down to 0.7 in the middle, back at 1 at its end, and
    // again in the next cycle; the hold pulse runs though its hint is hidden.
    StepSeconds(0.8f + 1.f / 60.f);
    EXPECT_NEAR(hand->localScale().x, 0.7f, 0.01f);
    StepSeconds(1.5f);
    EXPECT_NEAR(hand->localScale().x, 1.f, 0.01f);
    StepSeconds(0.8f);
    EXPECT_NEAR(hand->localScale().x, 0.7f, 0.01f);
    EXPECT_GT(hold->localScale().x, 1.f);

    auto& tweens = World::Current().Service<TweenManager>();
    const std::size_t running = tweens.ActiveCount();
    Destroy(gm().ftueManager->gameObject());
    StepSeconds(3.f);
    EXPECT_LE(tweens.ActiveCount() + 4, running) << "the four hint loops end with the overlay";
}

TEST_F(TutorialTest, AStartAfterAFinishedLevelShowsNoOverlayAndTakesTheNormalPath) {
    Load({owned});
    Step();
    EXPECT_FALSE(gm().ftueManager);
    EXPECT_FALSE(gm().currentLevel);
    EXPECT_TRUE(gm().onShop);
    EXPECT_TRUE(gm().coinGo->activeSelf());
    EXPECT_TRUE(gm().buttonShowLevel->gameObject()->activeSelf());
}

} // namespace
} // namespace smtest
