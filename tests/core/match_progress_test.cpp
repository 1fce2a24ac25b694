// The match bar, its stars and the finish: thresholds as the bar stores them, the baseline,
// the scheduled finish, what the finish pays, stores and sends.
#include <cmath>

#include "core/GameSceneFixture.h"

namespace smtest {
namespace {

class MatchTest : public GameSceneTest {
protected:
    void SetUp() override {
        cat = TestCategory("Cat_M", TypeOfShoes::RedBloom,
                           {TestLevel("R0", TypeOfShoes::RedBloom, 0,
                                      {{selectColors::Red, 1.f}, {selectColors::Blue, 1.f}})});
        Load({cat});
        Play(cat);
    }
    // One step of the bar with the ratios as the counters would have read them: a baseline of 1,
    // so the match value is 1 - alpha. Alpha is chosen so that the float result is exactly f.
    float Feed(float f) {
        float alpha = 1.f - f;
        while (1.f - alpha / 1.f > f)
            alpha = std::nextafter(alpha, 2.f);
        while (1.f - alpha / 1.f < f)
            alpha = std::nextafter(alpha, -1.f);
        gm().isAlphaChannelCalculated = true;
        gm().totalAlphaChannelCounted = 1.f;
        gm().RemainingAlphaChannelValue = {0.5f, 0.5f, 0.5f, alpha};
        gm().UpdateProgressBar();
        return gm().progressBarInGame->fillAmount();
    }
    bool Lit(int i) { return gm().stars[static_cast<std::size_t>(i)]->isAppear; }
    void Unlight() {
        for (auto& s : gm().stars)
            s->ResetValue();
    }
    CategoriePtr cat;
};

TEST_F(MatchTest, StarsLightAtTheirBoundsAsTheBarStoresThem) {
    // The nearest fills the bar can hold on either side of a bound: 1 - alpha / baseline moves
    // in steps of 2^-24 below 1, finer values never occur.
    const auto below = [](float v) { return v - std::ldexp(1.f, -24); };
    const auto above = [](float v) { return v + std::ldexp(1.f, -24); };
    struct Case {
        float fill;
        bool s0, s1, s2;
    };
    const Case cases[] = {
        {0.f, false, false, false},         {below(0.3f), false, false, false},
        {0.3f, true, false, false},         {below(0.6f), true, false, false},
        {0.6f, true, true, false},          {0.75f, true, true, false},
        {above(0.75f), true, false, false}, {0.95f, true, false, false},
        {above(0.95f), true, false, true},  {0.998f, true, false, true},
    };
    for (const auto& c : cases) {
        Unlight();
        const float f = Feed(c.fill);
        ASSERT_EQ(f, c.fill);
        EXPECT_EQ(Lit(0), c.s0) << "fill " << c.fill;
        EXPECT_EQ(Lit(1), c.s1) << "fill " << c.fill;
        EXPECT_EQ(Lit(2), c.s2) << "fill " << c.fill;
    }
    // Values outside 0..1 are stored clamped, and the thresholds read the stored value.
    Unlight();
    EXPECT_EQ(Feed(-0.5f), 0.f);
    EXPECT_FALSE(Lit(0));
}

TEST_F(MatchTest, AJumpOverTheSecondStarsWindowLeavesItUnlit) {
    Feed(0.55f);
    Feed(0.8f);
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1));
    Feed(0.7f); // coming back into the window lights it after all
    EXPECT_TRUE(Lit(1));
}

TEST_F(MatchTest, TheBaselineIsTheFirstAlphaMeasuredWithPaintAndZeroKeepsTheBarEmpty) {
    gm().isAlphaChannelCalculated = false;
    gm().RemainingAlphaChannelValue = {0, 0, 0, 0.9f};
    gm().UpdateProgressBar();
    EXPECT_FALSE(gm().isAlphaChannelCalculated); // nothing painted yet: no baseline
    EXPECT_EQ(gm().progressBarInGame->fillAmount(), 0.f);
    gm().RemainingAlphaChannelValue = {0.1f, 0.1f, 0.1f, 0.8f};
    gm().UpdateProgressBar();
    EXPECT_TRUE(gm().isAlphaChannelCalculated);
    EXPECT_EQ(gm().totalAlphaChannelCounted, 0.8f);
    EXPECT_EQ(gm().progressBarInGame->fillAmount(), 0.f);
    gm().RemainingAlphaChannelValue = {0.2f, 0.2f, 0.2f, 0.2f};
    gm().UpdateProgressBar();
    EXPECT_FLOAT_EQ(gm().progressBarInGame->fillAmount(), 0.75f);

    gm().totalAlphaChannelCounted = 0.f;
    gm().UpdateProgressBar();
    EXPECT_EQ(gm().progressBarInGame->fillAmount(), 0.f);
}

// A level started over a half-painted one (a smaller shoe here: it covers less of its texture)
// is measured from its own first stroke, not against the dropped shoe's share.
TEST_F(MatchTest, ALevelStartedOverAnotherTakesItsOwnBaseline) {
    gm().isAlphaChannelCalculated = false;
    gm().RemainingAlphaChannelValue = {0.1f, 0.1f, 0.1f, 0.8f};
    gm().UpdateProgressBar();
    ASSERT_EQ(gm().totalAlphaChannelCounted, 0.8f);
    Play(cat);
    gm().UpdateProgressBar();
    EXPECT_EQ(gm().progressBarInGame->fillAmount(), 0.f) << "nothing of the new level is measured yet";
    gm().RemainingAlphaChannelValue = {0.05f, 0.05f, 0.05f, 0.4f};
    gm().UpdateProgressBar();
    EXPECT_EQ(gm().totalAlphaChannelCounted, 0.4f);
    EXPECT_EQ(gm().progressBarInGame->fillAmount(), 0.f);
    EXPECT_FALSE(Lit(0));
}

TEST_F(MatchTest, TheRealCountersDriveTheBarAsPartsArePainted) {
    RunPart(1.f);
    Step(3);
    const float f = gm().progressBarInGame->fillAmount();
    EXPECT_GT(f, 0.f);
    EXPECT_LT(f, 0.9f);
}

TEST_F(MatchTest, AFullBarFinishesHalfASecondLaterOnceHoweverOftenItIsScheduled) {
    for (int i = 0; i < 10; ++i) {
        Feed(0.999f);
        Step();
    }
    EXPECT_TRUE(gm().confetti->activeSelf());
    EXPECT_FALSE(gm().isLevelCompleted);
    StepSeconds(0.45f);
    EXPECT_TRUE(gm().isLevelCompleted);
    StepSeconds(0.5f);
    EXPECT_EQ(LogLinesWith("Level Finished: ").size(), 1u);
    int completes = 0;
    for (const auto& e : Events())
        completes += e["event"] == "progression" && e["status"] == "Complete";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(gm().levelNumber, 2);
}

TEST_F(MatchTest, TheFinishPaysStoresAndReportsInOrder) {
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.66f);
    PlayerPrefs::DeleteKey("HasFinishFTUE"); // for the finish to write
    Feed(0.999f);
    StepSeconds(0.6f);
    ASSERT_TRUE(gm().isLevelCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt("HasFinishFTUE", 0), 1);
    EXPECT_EQ(gm().currencyEarn, 150); // first completion
    EXPECT_EQ(gm().textButtonRewardSimple->text(), "150");
    EXPECT_EQ(gm().textButtonRewardDouble->text(), "450");
    EXPECT_FLOAT_EQ(gm().targetProgress, 0.99f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProgressBarMetaEarn", 0), 0.99f);
    EXPECT_EQ(gm().metaCategorie, nullptr); // every category is owned
    EXPECT_FALSE(gm().MetaProgressBar->transform()->parent()->gameObject()->activeSelf());
    const auto names = EventNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"Complete 1", "Level_Finished 1"}));
    EXPECT_EQ(gm().levelNumber, 2);
    for (auto& s : gm().stars)
        EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(MatchTest, ALevelFinishedBeforePaysItsValueAndTheMetaProgressClamps) {
    cat->levels[0]->Unlock();
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.99f);
    Feed(0.999f);
    StepSeconds(0.6f);
    EXPECT_EQ(gm().currencyEarn, 100);
    EXPECT_EQ(gm().textButtonRewardDouble->text(), "300");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ProgressBarMetaEarn", 0), 1.f);
}

TEST_F(MatchTest, TheMetaLabelRoundsHalfwayToTheEvenPercent) {
    const std::pair<float, std::string> cases[] = {{0.125f, "New shoe! (12%)"},
                                                   {0.375f, "New shoe! (38%)"},
                                                   {0.66f, "New shoe! (66%)"},
                                                   {0.f, "New shoe! (0%)"}};
    for (const auto& [fill, text] : cases) {
        gm().MetaProgressBar->SetFillAmount(fill);
        Step();
        EXPECT_EQ(gm().MetaProgressPercentText->text(), text) << "fill " << fill;
    }
}

TEST_F(MatchTest, TheNextLevelsStartCarriesTheIncrementedNumber) {
    Feed(0.999f);
    StepSeconds(0.6f);
    gm().LoadNextLevel();
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Solemark_Level_RedBloom0", 0), 1);
    Play(cat);
    const auto names = EventNames();
    EXPECT_EQ(names.back(), "Start 2");
}

} // namespace
} // namespace smtest
