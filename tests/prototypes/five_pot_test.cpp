// The five-pot controller on a small stage: the progress bands as the chosen colour covers the
// shoe, the match bar counting to the best progress, the panel opening once, the camera zoom,
// the brushes following the pointer only once the game has started, and the reloads.
#include <gtest/gtest.h>

#include "platform/paint/ColorCounter.h"
#include "platform/paint/PaintSphere.h"
#include "prototypes/PrototypeFixture.h"

namespace smtest {
namespace {

// Drives the controller mostly through direct calls on a scene that Build lays out, then reads the
// results from its widgets, statics and transforms. The scene is registered under index 0, so the
// constructor, a test's own LoadSceneNow and the controller's reloads all come back through Build,
// which points gm at the new controller. Build reads items, shoeAt and endAt from the fixture, so
// a test that changes one must load the scene again and step before the change counts. The one
// colour here serves both the pot and the painted texels, so that they match.
constexpr Color kRed{1, 0, 0, 1};

class FivePotTest : public PrototypeFixture {
protected:
    // The members' initialisers have already run when this body starts, so Build finds its shoe
    // list and positions ready. The step gives the new controller its first frame; the tap button,
    // which Build leaves hidden, is expected to show after it.
    FivePotTest() {
        world().RegisterScene(0, "five-pot", [this] { Build(); });
        world().LoadSceneNow(0);
        Step();
    }

    // Ten of the texture's hundred texels stand for a fully painted shoe.
    void Build() {
        MakeCamera();
        gm = GameObject::Create("GameManager")->AddComponent<::GameManager>();
        gm->items = items;
        gm->spawnPosition = MakeObject("SpawnPosition", shoeAt)->transform();
        gm->startMarker = MakeObject("Start", {0, 0, 20})->transform();
        gm->endMarker = MakeObject("End", endAt)->transform();
        gm->primaryCamera = MakeObject("Rig", {0, 0, 20});
        gm->secondCamera = MakeObject("Second", {0, 0, 20})->AddComponent<Camera>();
        // The brushes wait 50 units below the stage, where no pointer ray of these tests leads, so
        // any other position proves that a move took place.
        gm->largeBrush = MakeObject("Large", {0, -50, 0});
        gm->smallBrush = MakeObject("Small", {0, -50, 0});
        gm->hitLayer = 1;
        texture = std::make_shared<Texture2D>(10, 10);
        texture->Fill({255, 255, 255, 255});
        GameObject* paint = MakeObject("PaintManager");
        paint->AddComponent<ColorCounter>()->SetTexture(texture);
        paint->AddComponent<PaintSphere>();
        gm->paintManager = paint;
        GameObject* pot = GameObject::CreateWith<RectTransform>("RedInkPot");
        pot->AddComponent<Image>()->SetColor(kRed);
        gm->RedInkPot = pot;
        gm->progressBar = MakeSlider("ProgressBar");
        gm->MatchPercentageProgressBar = MakeSlider("MatchBar");
        gm->star = MakeStars("Star");
        gm->matchPanelStar = MakeStars("MatchStar");
        gm->levelCountText = MakeLabel("Level");
        gm->matchPanelProgressBarText = MakeLabel("Match");
        gm->tapToStartButton = MakeObject("TapToStart");
        gm->tapToStartButton->SetActive(false);
        gm->doneBbutton = MakeObject("Done");
        gm->doneBbutton->SetActive(false);
        gm->matchPercentagePanel = MakeObject("MatchPanel");
        gm->matchPercentagePanel->SetActive(false);
    }

    // Fills row by row from texel (0, 0), so n is the total painted and not an addition: 5 and
    // then 7 leaves seven red texels, a progress of 0.7. n must not exceed 100, because index 100
    // would fall on row 10, outside the texture.
    void PaintTexels(int n) {
        for (int i = 0; i < n; ++i)
            texture->SetPixel(i % 10, i / 10, Color32::From(kRed));
    }

    Vec3 CameraPosition() const { return gm->secondCamera->transform()->position(); }

    ::GameManager* gm = nullptr;
    std::vector<Items> items{Item("Solo", 10)};
    TexturePtr texture;
    Vec3 shoeAt{0, 0, 0};
    Vec3 endAt{0, 0, 10};
};

TEST_F(FivePotTest, TheChosenColourCoveringTheShoeLightsTheBandsInTurn) {
    gm->ChooseRedInkPotColorAsPaintColor();
    struct Case {
        int texels;
        std::vector<bool> stars;
        bool done, panel;
    };
    // An unpainted shoe reads nothing: the progress is the painted share, not what is left.
    const Case cases[] = {{0, {false, false, false}, false, false},
                          {5, {true, false, false}, false, false},
                          {7, {true, true, false}, true, false},
                          {9, {true, true, true}, true, false},
                          {10, {true, true, true}, false, true}};
    // The cases run in order on one scene and lean on what earlier ones left. At 0.9 the done
    // button still shows from 0.7; at 1.0 no star is lit anew and the three stay on from 0.9.
    // Moved or run alone, a case would need other expected values.
    for (const auto& c : cases) {
        PaintTexels(c.texels);
        gm->UpdateProgressBar();
        EXPECT_EQ(Lit(gm->star), c.stars) << c.texels;
        EXPECT_EQ(gm->doneBbutton->activeSelf(), c.done) << c.texels;
        EXPECT_EQ(gm->matchPercentagePanel->activeSelf(), c.panel) << c.texels;
    }
    EXPECT_TRUE(Logged("progress bar: 0.7"));
    EXPECT_TRUE(::GameManager::isMatchPanelActive);
    Step();
    EXPECT_FALSE(::GameManager::spawnedObject);
}

TEST_F(FivePotTest, TheMatchBarCountsToTheBestProgressAndStops) {
    gm->maxprogressBarValue = 0.5f;
    gm->ShowMatchPercentagePanel();
    StepSeconds(2.f);
    const float v = gm->MatchPercentageProgressBar->value();
    // The bar grows with the frame time and stops on the first frame at or past the goal, so it
    // may overshoot by one frame of 1/60. That gives 0.5 to 0.5167, which rounds to 50, 51 or 52
    // percent.
    EXPECT_GE(v, 0.5f);
    EXPECT_LE(v, 0.5f + 1.f / 60.f + 1e-5f);
    const std::string label = gm->matchPanelProgressBarText->text();
    EXPECT_TRUE(label == "Match 50%" || label == "Match 51%" || label == "Match 52%") << label;
    EXPECT_EQ(Lit(gm->matchPanelStar), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(gm->progressBar->gameObject()->activeSelf());
}

TEST_F(FivePotTest, TheMatchPanelOpensOnlyOnce) {
    gm->ShowMatchPercentagePanel();
    // Both effects of the first opening are undone by hand, so that a second opening would be
    // seen.
    gm->matchPercentagePanel->SetActive(false);
    gm->progressBar->gameObject()->SetActive(true);
    gm->ShowMatchPercentagePanel();
    EXPECT_FALSE(gm->matchPercentagePanel->activeSelf());
    EXPECT_TRUE(gm->progressBar->gameObject()->activeSelf());
}

// The journey's clock runs before the tap although the cameras stand still. After 12 seconds at 1
// unit per second the 10-unit path counts as covered; a clock started by the tap would have moved
// them only a fraction of a unit in one step.
TEST_F(FivePotTest, ATapLongAfterTheStartPutsTheCamerasAtTheEndAtOnce) {
    EXPECT_TRUE(gm->tapToStartButton->activeSelf());
    StepSeconds(12.f); // the path takes 10 seconds
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, 20));
    gm->TapToStartGame();
    Step();
    EXPECT_EQ(CameraPosition(), endAt);
    EXPECT_EQ(gm->primaryCamera->transform()->position(), endAt);
    EXPECT_FALSE(gm->tapToStartButton->activeSelf());
}

TEST_F(FivePotTest, TheBrushesFollowThePointerOnlyOnceStartedAndOnlyWithin100Units) {
    PointerDown(ScreenCentre());
    Step();
    gm->MoveBrush();
    EXPECT_EQ(gm->largeBrush->transform()->position(), Vec3(0, -50, 0));
    gm->TapToStartGame();
    gm->MoveBrush();
    // The box's face towards the camera, raised by the offset.
    EXPECT_NEAR(gm->largeBrush->transform()->position().z, 0.5f, 1e-3f);
    EXPECT_NEAR(gm->smallBrush->transform()->position().y, 1.f, 1e-3f);
}

TEST_F(FivePotTest, AShoeFartherThan100UnitsIsOutOfTheBrushesReach) {
    // The shoe's near face is now at z = -94.5, which is 104.5 units from the camera at z = 10.
    shoeAt = {0, 0, -95};
    world().LoadSceneNow(0);
    Step();
    gm->TapToStartGame();
    PointerDown(ScreenCentre());
    Step();
    gm->MoveBrush();
    EXPECT_EQ(gm->largeBrush->transform()->position(), Vec3(0, -50, 0));
}

TEST_F(FivePotTest, NextShoeShowsTheNextLevelAndAStartedGameGoesOnAfterTheReload) {
    gm->TapToStartGame();
    gm->LoadRandomLevel();
    // The level count and the started flag are statics and outlive the scene, while Build puts the
    // cameras back at z = 20 and hides the button. The new controller must therefore bring the
    // cameras to the end itself, without a second tap.
    Step(2);
    EXPECT_EQ(gm->levelCountText->text(), "Level 2");
    EXPECT_FALSE(gm->tapToStartButton->activeSelf());
    EXPECT_EQ(CameraPosition(), endAt);
    gm->Restart();
    Step(2);
    EXPECT_EQ(gm->levelCountText->text(), "Level 2");
}

TEST_F(FivePotTest, WithoutShoesNothingIsPlacedAndTheProgressStaysPut) {
    items.clear();
    world().LoadSceneNow(0);
    Step();
    EXPECT_TRUE(Logged("GameManager: no shoes to paint"));
    EXPECT_FALSE(::GameManager::spawnedObject);
    gm->ChooseRedInkPotColorAsPaintColor();
    // Ten red texels would finish the usual shoe and open the panel; with no shoe there is no
    // paintable count to measure them against.
    PaintTexels(10);
    gm->UpdateProgressBar();
    EXPECT_EQ(gm->progressBar->value(), 0.f);
    EXPECT_FALSE(gm->matchPercentagePanel->activeSelf());
}

} // namespace
} // namespace smtest
