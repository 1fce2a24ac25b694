// Painting a level in the real scene: press, hold and release along the parts' paths, the
// hand-over between parts, shared colours, and starting, cancelling and picking levels.
#include "core/GameSceneFixture.h"
#include "platform/ui/RectTransform.h"

namespace smtest {
namespace {

using engine::HapticPulse;

class PaintingTest : public GameSceneTest {
protected:
    void SetUp() override {
        cat = TestCategory(
            "Cat_Test", TypeOfShoes::StripeSimple,
            {TestLevel("L0", TypeOfShoes::StripeSimple, 0,
                       {{selectColors::Red, 1.f}, {selectColors::Blue, 1.5f}, {selectColors::Green, 1.f}})});
        Load({cat});
        Play(cat);
        Step();
        pulses().clear();
    }
    CategoriePtr cat;
};

TEST_F(PaintingTest, ATapShorterThanMargeNeitherMovesNorPaints) {
    const Vec3 start = part(0).PathColor->GetPointAtDistance(0);
    Press();
    Step(2);
    Release();
    EXPECT_FLOAT_EQ(part(0).currentPositionInPath, 0.f);
    EXPECT_LT(glm::distance(gm().brush->position(), start), 1e-4f);
    EXPECT_FALSE(gm().hitBetween->enabled());
    EXPECT_FALSE(part(0).isFinish);
    EXPECT_EQ(level().GetComponent<engine::ChannelCounter>()->ratioR(), 0.f);
}

TEST_F(PaintingTest, HoldingForTheRunFinishesThePartOnlyAtTheReleaseAndHandsOver) {
    Press();
    HoldThrough(1.f);
    EXPECT_GE(part(0).currentPositionInPath, 1.f);
    EXPECT_FALSE(part(0).isFinish); // never while held
    EXPECT_TRUE(gm().hitBetween->enabled());
    Release();
    EXPECT_TRUE(part(0).isFinish);
    EXPECT_FALSE(gm().hitBetween->enabled());
    EXPECT_FALSE(Button(selectColors::Red)->button->interactable());
    EXPECT_FALSE(part(0).PartColor->enabled());
    EXPECT_EQ(gm().currentColor, 1);
    EXPECT_EQ(gm().currentPath, part(1).PathColor);
    EXPECT_TRUE(part(1).PartColor->enabled());
    EXPECT_TRUE(Button(selectColors::Blue)->animator->GetBool("selected"));
    EXPECT_FALSE(Button(selectColors::Red)->animator->GetBool("selected"));
    // The hand-over: a light pulse, then the medium one of the part switch (a star may have
    // pulsed before, while the part was painted).
    ASSERT_GE(pulses().size(), 2u);
    EXPECT_EQ(std::vector<HapticPulse>(pulses().end() - 2, pulses().end()),
              (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Medium}));
    // The paint reached the part's texture.
    EXPECT_GT(level().GetComponent<engine::ChannelCounter>()->ratioR(), 0.f);
}

TEST_F(PaintingTest, PastTheEndTheBrushStopsWhileTheDistanceGrows) {
    const Vec3 end = part(0).PathColor->GetPointAtDistance(1.f, engine::EndOfPathInstruction::Stop);
    Press();
    HoldThrough(1.f);
    Hold(0.5f);
    EXPECT_GT(part(0).currentPositionInPath, 3.f);
    EXPECT_LT(glm::distance(gm().brush->position(), end), 1e-4f);
}

TEST_F(PaintingTest, AnEarlyReleaseKeepsTheDistanceAndTheNextPressResumesThere) {
    Press();
    Hold(gm().marge + 0.1f);
    Release();
    const float kept = part(0).currentPositionInPath;
    EXPECT_GT(kept, 0.2f);
    EXPECT_LT(kept, 1.f);
    EXPECT_FALSE(part(0).isFinish);
    Press();
    EXPECT_FLOAT_EQ(part(0).currentPositionInPath, kept); // the press only moves the brush to the start
    HoldThrough(1.f - kept);
    Release();
    EXPECT_TRUE(part(0).isFinish);
}

TEST_F(PaintingTest, TheNextPartIsTheFirstUnfinishedEvenAfterAnotherColourWasChosen) {
    Button(selectColors::Green)->button->Press();
    EXPECT_EQ(gm().currentColor, 2);
    EXPECT_EQ(gm().currentPath, part(2).PathColor);
    RunPart(1.f);
    EXPECT_TRUE(part(2).isFinish);
    EXPECT_EQ(gm().currentColor, 0);
    EXPECT_EQ(gm().currentPath, part(0).PathColor);
    EXPECT_TRUE(Button(selectColors::Red)->animator->GetBool("selected"));
}

TEST_F(PaintingTest, TheLastReleaseFinishesInTheSameFrameAfterASuccessPulse) {
    RunPart(1.f);
    RunPart(1.5f);
    Press();
    HoldThrough(1.f);
    pulses().clear();
    Log::ClearCaptured();
    EXPECT_EQ(gm().levelNumber, 1);
    Release();
    EXPECT_TRUE(gm().isLevelCompleted);
    EXPECT_TRUE(Logged("Level Finished: 1"));
    EXPECT_EQ(gm().levelNumber, 2);
    ASSERT_GE(pulses().size(), 1u);
    EXPECT_EQ(pulses()[0], HapticPulse::Success);
    EXPECT_TRUE(gm().VictoryScreenPanel->activeSelf());
    EXPECT_FALSE(gm().colorPanel->activeSelf());
    // The level's display model hops in at the victory spot (straight up and down).
    ASSERT_TRUE(gm().Shoes3DVictory);
    const Vec3 shown = gm().Shoes3DVictory->transform()->position(), spot = gm().position3DShoes->position();
    EXPECT_LT(glm::distance(Vec3(shown.x, 0, shown.z), Vec3(spot.x, 0, spot.z)), 1e-4f);
    // Input is ignored from here on.
    Press();
    Hold(0.5f);
    EXPECT_FALSE(gm().hitBetween->enabled());
}

class SharedColourTest : public GameSceneTest {};

TEST_F(SharedColourTest, TheButtonCarriesTheLaterPartAndMakesBothPaintable) {
    auto cat = TestCategory(
        "Cat_T", TypeOfShoes::Tiger,
        {TestLevel("Shared", TypeOfShoes::Tiger, 0,
                   {{selectColors::Red, 1.f}, {selectColors::Blue, 1.f}, {selectColors::Red, 1.f}})});
    Load({cat});
    Play(cat);
    Step(); // the shown buttons take their first frame
    ColorButton* red = Button(selectColors::Red);
    EXPECT_EQ(red->idButton, 2);
    EXPECT_EQ(part(0).assosiateButton.get(), red);
    EXPECT_EQ(part(2).assosiateButton.get(), red);
    EXPECT_EQ(gm().currentPath, part(0).PathColor); // the level starts on part 0 all the same

    Button(selectColors::Blue)->button->Press();
    red->button->Press();
    EXPECT_TRUE(part(0).PartColor->enabled());
    EXPECT_TRUE(part(2).PartColor->enabled());
    EXPECT_FALSE(part(1).PartColor->enabled());
    EXPECT_EQ(gm().currentPath, part(2).PathColor);
    EXPECT_EQ(gm().currentColor, 2);

    // Once the later twin is done, the brush goes to the earlier one and the level can end.
    RunPart(1.f);
    EXPECT_TRUE(part(2).isFinish);
    EXPECT_EQ(gm().currentPath, part(0).PathColor);
    EXPECT_EQ(gm().currentColor, 0);
    RunPart(1.f);
    RunPart(1.f);
    EXPECT_TRUE(gm().isLevelCompleted);
}

class LevelChoiceTest : public GameSceneTest {};

TEST_F(LevelChoiceTest, StartingALevelCancelsTheOneInProgressBeforeItsOwnStart) {
    auto cat = TestCategory(
        "Cat_A", TypeOfShoes::BlueAce,
        {TestLevel("A0", TypeOfShoes::BlueAce, 0, {{selectColors::Red, 1.f}}),
         TestLevel("A1", TypeOfShoes::BlueAce, 1, {{selectColors::Blue, 1.f}, {selectColors::Pink, 1.f}})});
    Load({cat});
    gm().levelNumber = 7;
    Play(cat, 0);
    Levels* first = gm().currentLevel.get();
    Step();
    Play(cat, 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level_Started 7", "Start 7", "Fail 7",
                                                      "Level_Cancel 7", "Level_Started 7", "Start 7"}));
    for (const auto& e : Events()) {
        if (e["event"] == "progression") {
            EXPECT_EQ(e["progression01"], engine::Application::version());
        }
    }
    EXPECT_EQ(gm().currentLevel->ID, 1);
    EXPECT_FALSE(first->gameObject()->activeInHierarchy()); // dropped at once, gone at the frame's end
    Step();
    EXPECT_EQ(world().FindObjectsOfType<Levels>().size(), 1u);
    // The new level's buttons only: Blue and Pink shown, Red hidden and pressable again.
    EXPECT_FALSE(Button(selectColors::Red)->gameObject()->activeSelf());
    EXPECT_TRUE(Button(selectColors::Red)->button->interactable());
    EXPECT_TRUE(Button(selectColors::Pink)->gameObject()->activeSelf());
    EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "Level Started"), 2);
}

// The player holds the random-level button while painting (the hold paints, as any hold does)
// until the first star lights, and lets go: the new level starts as any level does, its bar
// empty, its stars dark and one colour button marked as current.
TEST_F(LevelChoiceTest, ALevelStartedFromAHoldOverARunningOneStartsClean) {
    auto first = TestCategory("Cat_First", TypeOfShoes::BlueAce,
                              {TestLevel("F0", TypeOfShoes::BlueAce, 0, {{selectColors::Red, 1.f}})});
    // The old current colour comes back, not as the current one.
    auto next = TestCategory(
        "Cat_Next", TypeOfShoes::Tiger,
        {TestLevel("N0", TypeOfShoes::Tiger, 0,
                   {{selectColors::Blue, 1.f}, {selectColors::Red, 1.f}, {selectColors::Green, 1.f}})});
    Load({first, next});
    first->levels[0]->Unlock(); // completed: the random pick is the next level
    Play(first);
    Step();
    const auto corners =
        static_cast<engine::RectTransform*>(gm().buttonPlayRandomLevel->transform())->GetWorldCorners();
    const engine::Vec2 onButton = (engine::Vec2(corners[0]) + engine::Vec2(corners[2])) * 0.5f;
    PointerDown(onButton);
    Step();
    for (int i = 0; i < 600 && !gm().stars[0]->isAppear; ++i)
        Step();
    ASSERT_TRUE(gm().stars[0]->isAppear) << "the hold painted the first level";
    PointerUp(onButton);
    Step();
    ASSERT_EQ(gm().currentLevel->ID, 0);
    ASSERT_EQ(level().part.size(), 3u) << "the next level has started";
    Step(5);
    EXPECT_FLOAT_EQ(gm().progressBarInGame->fillAmount(), 0.f);
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE(gm().stars[static_cast<std::size_t>(s)]->isAppear) << "star " << s;
    int marked = 0;
    for (auto& b : gm().colorButtons)
        if (b->gameObject()->activeSelf() && b->animator->GetBool("selected")) ++marked;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(Button(selectColors::Blue)->animator->GetBool("selected"));
    // Painting the new level moves its bar from zero by its own measure: a third of the shoe
    // at most for its first part.
    RunPart(1.f);
    Step(3);
    EXPECT_GT(gm().progressBarInGame->fillAmount(), 0.f);
    EXPECT_LT(gm().progressBarInGame->fillAmount(), 0.34f);
}

TEST_F(LevelChoiceTest, RandomLevelsNeverRepeatACompletedOneWhileAnotherIsOpen) {
    auto open = TestCategory("Cat_Open", TypeOfShoes::HeroShoes,
                             {TestLevel("H0", TypeOfShoes::HeroShoes, 0, {{selectColors::Red, 1.f}}),
                              TestLevel("H1", TypeOfShoes::HeroShoes, 1, {{selectColors::Red, 1.f}}),
                              TestLevel("H2", TypeOfShoes::HeroShoes, 2, {{selectColors::Red, 1.f}})});
    auto locked = TestCategory("Cat_Locked", TypeOfShoes::Murica,
                               {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false);
    Load({open, locked});
    open->levels[0]->Unlock();
    open->levels[2]->Unlock();
    for (int i = 0; i < 12; ++i) {
        gm().PlayRandomLevel();
        ASSERT_TRUE(gm().currentLevel);
        EXPECT_EQ(gm().currentLevel->ID, 1);
        EXPECT_EQ(gm().currentLevel->typeOfShoes, TypeOfShoes::HeroShoes);
        Step();
    }
    // Everything completed: a completed level of an unlocked category is played again.
    open->levels[1]->Unlock();
    gm().PlayRandomLevel();
    EXPECT_EQ(gm().currentLevel->typeOfShoes, TypeOfShoes::HeroShoes);
}

TEST_F(LevelChoiceTest, WithNoPlayableLevelNothingStartsAndOneLineSaysSo) {
    auto locked = TestCategory("Cat_Locked", TypeOfShoes::Murica,
                               {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false);
    Load({locked});
    gm().PlayRandomLevel();
    EXPECT_FALSE(gm().currentLevel);
    EXPECT_TRUE(gm().onShop);
    EXPECT_EQ(LogLinesWith("PlayRandomLevel").size(), 1u);
    EXPECT_TRUE(Events().empty());
}

TEST_F(LevelChoiceTest, APartsColourIsMatchedByValueNotByAsset) {
    auto cat = TestCategory("Cat_A", TypeOfShoes::BlueAce,
                            {TestLevel("A0", TypeOfShoes::BlueAce, 0,
                                       {{selectColors::Red, 1.f, true}, {selectColors::Blue, 1.f, true}})});
    Load({cat});
    Play(cat);
    ASSERT_TRUE(gm().currentLevel);
    Step();
    ColorButton* red = Button(selectColors::Red);
    ASSERT_NE(part(0).color, red->ColorInformation);
    EXPECT_EQ(part(0).assosiateButton.get(), red);
    EXPECT_TRUE(red->gameObject()->activeSelf());
    Button(selectColors::Blue)->button->Press();
    red->button->Press();
    EXPECT_TRUE(part(0).PartColor->enabled());
    EXPECT_FALSE(part(1).PartColor->enabled());
    EXPECT_EQ(gm().currentPath, part(0).PathColor);
}

TEST_F(LevelChoiceTest, AColourButtonWithoutAColourStaysHiddenAndTheLevelPlays) {
    auto cat = TestCategory("Cat_A", TypeOfShoes::BlueAce,
                            {TestLevel("A0", TypeOfShoes::BlueAce, 0, {{selectColors::Red, 1.f}})});
    Load({cat});
    ColorButton* blank = Button(selectColors::Blue);
    blank->ColorInformation = nullptr;
    Play(cat);
    ASSERT_TRUE(gm().currentLevel);
    EXPECT_FALSE(blank->gameObject()->activeSelf());
    RunPart(1.f);
    EXPECT_TRUE(gm().isLevelCompleted);
}

TEST_F(LevelChoiceTest, ALevelWithAPartNoButtonCanPaintIsRefused) {
    auto cat =
        TestCategory("Cat_Bad", TypeOfShoes::Tiger,
                     {TestLevel("Bad", TypeOfShoes::Tiger, 0, {{static_cast<selectColors>(40), 1.f}})});
    Load({cat});
    Play(cat);
    EXPECT_FALSE(gm().currentLevel);
    EXPECT_EQ(LogLinesWith("Level cannot be played").size(), 1u);
}

} // namespace
} // namespace smtest
