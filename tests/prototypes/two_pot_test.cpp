// The two-pot controller on a small stage: the bands of a progress value set from outside, the
// panel hiding both pots, the zoom while the pointer is held and the placement on release, and
// the brushes on the surface under the pointer.
#include <gtest/gtest.h>

#include "platform/paint/PaintSphere.h"
#include "prototypes/PrototypeFixture.h"

namespace smtest {
namespace {

// Drives the controller through frames: a test sets the slider or the pointer, steps, and reads
// what the controller made of it. Build makes the scene anew on each load and points gm at the new
// controller, so gm must be read again after a reload. There is no colour counter in this scene,
// which leaves the slider's value to the tests. Holding the pointer moves both cameras from start
// towards end, and letting go places them afresh.
class TwoPotTest : public PrototypeFixture {
protected:
    TwoPotTest() {
        world().RegisterScene(0, "two-pot", [this] { Build(); });
        world().LoadSceneNow(0);
        Step();
    }

    // The path is 10 units long, at 1 unit per second.
    void Build() {
        MakeCamera();
        gm = GameObject::Create("GameManager")->AddComponent<Sneakers::GameManager>();
        gm->items = {Item("Solo")};
        gm->spawnPosition = MakeObject("SpawnPosition")->transform();
        gm->startMarker = MakeObject("Start", start)->transform();
        gm->endMarker = MakeObject("End", end)->transform();
        gm->primaryCamera = MakeObject("Rig", start);
        gm->secondCamera = MakeObject("Second", start)->AddComponent<Camera>();
        gm->largeBrush = MakeObject("Large", {0, -50, 0});
        gm->smallBrush = MakeObject("Small", {0, -50, 0});
        gm->hitLayer = 1;
        GameObject* paint = MakeObject("PaintManager");
        paint->AddComponent<PaintSphere>();
        gm->paintManager = paint;
        // Both pots are half transparent, so that a colour handed on without its alpha would be
        // noticed.
        for (auto* pot : {&gm->leftInkPot, &gm->RightInkPot}) {
            GameObject* go = GameObject::CreateWith<RectTransform>("Pot");
            go->AddComponent<Image>()->SetColor({0, 0, 1, 0.5f});
            *pot = go;
        }
        gm->progressBar = MakeSlider("ProgressBar");
        gm->MatchPercentageProgressBar = MakeSlider("MatchBar");
        gm->star = MakeStars("Star");
        gm->matchPanelStar = MakeStars("MatchStar");
        gm->levelCountText = MakeLabel("Level");
        gm->doneBbutton = MakeObject("Done");
        gm->doneBbutton->SetActive(false);
        gm->matchPercentagePanel = MakeObject("MatchPanel");
        gm->matchPercentagePanel->SetActive(false);
    }

    // The share of the path still ahead of the second camera: 1 on the start marker, 0 on the end
    // marker. At z = 15 it is 5 / 10 = 0.5. The two markers must lie apart, or the division has no
    // meaning.
    float FractionFromEnd() const {
        return glm::distance(gm->secondCamera->transform()->position(), end) / glm::distance(start, end);
    }

    Sneakers::GameManager* gm = nullptr;
    // Away from the camera's line of sight, so the pointer's ray never meets a marker's object.
    Vec3 start{30, 0, 20};
    Vec3 end{30, 0, 10};
};

// The values jump about on purpose. 0.5 lies between bands and lights nothing, 0.7 lights the
// second star alone, and 0.35 then adds the first, since a lit star stays lit. The done button
// belongs to the first band here, so it is still hidden at 0.7 and appears at 0.35.
TEST_F(TwoPotTest, EachProgressValueLightsOnlyItsOwnStar) {
    gm->progressBar->SetValue(0.5f);
    Step();
    EXPECT_EQ(Lit(gm->star), (std::vector<bool>{false, false, false}));
    gm->progressBar->SetValue(0.7f); // past the first band without passing through it
    Step();
    EXPECT_EQ(Lit(gm->star), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(gm->doneBbutton->activeSelf());
    gm->progressBar->SetValue(0.35f);
    Step();
    EXPECT_EQ(Lit(gm->star), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(gm->doneBbutton->activeSelf());
    gm->progressBar->SetValue(1.f);
    Step();
    EXPECT_EQ(Lit(gm->star), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(gm->doneBbutton->activeSelf());
    EXPECT_TRUE(gm->matchPercentagePanel->activeSelf());
    EXPECT_FALSE(gm->leftInkPot->activeSelf());
    EXPECT_FALSE(gm->RightInkPot->activeSelf());
    EXPECT_FLOAT_EQ(gm->maxprogressBarValue, 1.f);
}

TEST_F(TwoPotTest, AShortTapLandsTheCamerasNearlyAtTheEndMarker) {
    PointerDown(ScreenCentre());
    Step();
    PointerUp(ScreenCentre());
    Step();
    // One hundredth of the path is 0.1 units, or a tenth of a second at this speed, which leaves
    // room for the few frames of a tap.
    EXPECT_LT(FractionFromEnd(), 0.01f);
    EXPECT_EQ(gm->primaryCamera->transform()->position(), gm->secondCamera->transform()->position());
}

// A release mirrors the zoom: the further in the hold had come, the further back from the end the
// cameras land. After 5 + 6 = 11 seconds the 10-unit path is fully covered and the position is
// held at the end, so the release leads all the way back to the start.
TEST_F(TwoPotTest, AHoldLongerThanThePathPutsTheCamerasBackOnTheStartMarker) {
    PointerDown(ScreenCentre());
    StepSeconds(5.f);
    EXPECT_NEAR(FractionFromEnd(), 0.5f, 0.02f); // half way in
    StepSeconds(6.f);
    EXPECT_EQ(gm->secondCamera->transform()->position(), end);
    PointerUp(ScreenCentre());
    Step();
    EXPECT_EQ(gm->secondCamera->transform()->position(), start);
}

// Without the panel, 3 seconds would bring the cameras 3 units in. The panel stops that movement
// but not the placement on release, which then has no covered path to mirror.
TEST_F(TwoPotTest, WithTheMatchPanelOpenAHoldDoesNotZoomAndTheReleaseLandsNearTheEnd) {
    gm->ShowMatchPercentagePanel();
    PointerDown(ScreenCentre());
    StepSeconds(3.f);
    EXPECT_EQ(gm->secondCamera->transform()->position(), start);
    PointerUp(ScreenCentre());
    Step();
    EXPECT_LT(FractionFromEnd(), 0.01f);
}

TEST_F(TwoPotTest, TheBrushesSitOnTheSurfaceUnderThePointerAndStayWhenNothingIsThere) {
    const Vec3 face(0, 0, 0.5f); // the box's face towards the camera
    PointerDown(ScreenCentre());
    Step();
    EXPECT_LT(glm::distance(gm->largeBrush->transform()->position(), face), 1e-4f);
    EXPECT_LT(glm::distance(gm->smallBrush->transform()->position(), face), 1e-4f);
    const Vec3 placed = gm->largeBrush->transform()->position();
    // The pointer stays down, so the brushes could still move. At the shoe's distance this corner
    // of the view is about 3 units to the side and over 5 down, well clear of the 2 x 1 box.
    PointerMove({2, 2}); // a corner of the screen, over nothing
    Step();
    EXPECT_EQ(gm->largeBrush->transform()->position(), placed);
}

TEST_F(TwoPotTest, NextShoeShowsTheNextLevel) {
    EXPECT_EQ(gm->levelCountText->text(), "Level 1");
    gm->LoadRandomLevel();
    Step(2);
    EXPECT_EQ(gm->levelCountText->text(), "Level 2");
    // The fixture starts this static at 1; with a single shoe the only index to choose is 0.
    EXPECT_EQ(Sneakers::GameManager::selectedLevel, 0);
}

TEST_F(TwoPotTest, APotGivesTheBrushItsColourAlphaIncluded) {
    gm->ChooseLeftInkPotColorAsPaintColor();
    EXPECT_EQ(gm->paintManager->GetComponent<PaintSphere>()->color(), Color(0, 0, 1, 0.5f));
}

} // namespace
} // namespace smtest
