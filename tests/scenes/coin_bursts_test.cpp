// The victory screen's coin templates with their target and camera: a copy flies to the coin
// counter, stops by itself and calls back once, and is seen over the victory screen
// (SM_COIN_SCREENSHOT=path keeps the picture of coins over it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene_controls/StageFraming.h"
#include "scene_controls/particleAttractorMove.h"
#include "scenes/CoinBursts.h"
#include "support/GlTestContext.h"
#include "support/MachineSkip.h"
#include "support/TestWorld.h"

using namespace engine;
using smtest::GlTestContext;

namespace {

// A binary fraction, so frame times add up exactly.
constexpr float kDt = 1.f / 64.f;

class CoinTemplates : public smtest::TestWorld {
protected:
    CoinTemplates() {
        world().BeginBatch(); // as a scene build
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0.f, 1.6f, 6.6f});
        camGo->transform()->SetEulerAngles({12.f, 180.f, 0.f});
        main = camGo->AddComponent<Camera>();
        main->SetFieldOfView(38.f);
        main->SetNearClipPlane(0.1f);
        main->SetFarClipPlane(60.f);

        GameObject* stage = GameObject::Create("Position3DShoes");
        stage->transform()->SetPosition({0.f, 0.2f, 0.8f});
        stageRoot = stage->transform();

        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("GameCanvas");
        canvas = canvasGo->AddComponent<Canvas>();
        // The counter is anchored to the canvas's top right corner, so its place depends on the
        // screen size and the target has to be worked out from the layout.
        counter = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("CoinIcon", canvasGo->transform())->transform());
        // Top right, as the game's coin counter.
        counter->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {84, 84}, {-250, -110});

        GameObject* gmGo = GameObject::Create("GameManager");
        gmGo->SetActive(false); // only its fields are wanted here
        gm = gmGo->AddComponent<newScripts::GameManager>();
        scenes::BuildCoinBursts(*gm, stageRoot, counter);
        world().EndBatch();
        Step(1, kDt);
    }

    Camera* main = nullptr;
    Canvas* canvas = nullptr;
    Transform* stageRoot = nullptr;
    RectTransform* counter = nullptr;
    newScripts::GameManager* gm = nullptr;
};

// The counter lives on the canvas and the target in the 3D world, so they are compared on the
// screen, to within half a pixel. The depth must match the stage's: a point under the counter
// could lie at any distance from the camera, and the coins start at the stage.
TEST_F(CoinTemplates, TheTargetSitsUnderTheCoinCounter) {
    ASSERT_TRUE(gm->targetParticle);
    const Vec3 screen = main->WorldToScreenPoint(gm->targetParticle->position());
    const Vec3 want = counter->WorldCenter();
    EXPECT_NEAR(screen.x, want.x, 0.5f);
    EXPECT_NEAR(screen.y, want.y, 0.5f);
    EXPECT_NEAR(screen.z, main->WorldToScreenPoint(stageRoot->position()).z, 1e-3f);

    // Another layout moves the counter; the target follows.
    counter->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {84, 84}, {200, -110});
    // The target is placed during a frame, so a layout change shows only after a step.
    Step(1, kDt);
    const Vec3 moved = main->WorldToScreenPoint(gm->targetParticle->position());
    EXPECT_NEAR(moved.x, counter->WorldCenter().x, 0.5f);
    EXPECT_NEAR(moved.y, counter->WorldCenter().y, 0.5f);
}

TEST_F(CoinTemplates, OnlyTheCoinCameraDrawsTheCoinsAndItDrawsOverTheUi) {
    Camera* coinCam = nullptr;
    // The scene has the main camera and the coin camera, so whichever is not the main one is the
    // coin camera.
    for (Camera* c : Camera::allCameras())
        if (c != main) coinCam = c;
    ASSERT_NE(coinCam, nullptr);
    EXPECT_EQ(coinCam->transform()->parent(), main->transform());
    EXPECT_EQ(coinCam->transform()->position(), main->transform()->position());
    EXPECT_EQ(coinCam->fieldOfView(), main->fieldOfView());
    // A higher depth draws later, which puts the coins over the canvas.
    EXPECT_GT(coinCam->depth(), canvas->drawDepth());
    EXPECT_EQ(coinCam->cullingMask(), 1u << scenes::kCoinLayer);
    // The two masks must not share the coin layer, or the coins would be drawn twice. The check
    // after this one makes sure the main camera has not simply been left with nothing to draw.
    EXPECT_EQ(main->cullingMask() & (1u << scenes::kCoinLayer), 0u);
    EXPECT_NE(main->cullingMask(), 0u);
}

// The stage's framing sets the main camera's lens from the screen's shape each frame; on a tall
// phone the coins must still go through the same lens, or they fly past the counter.
class CoinCamera : public smtest::TestWorld {};

TEST_F(CoinCamera, KeepsTheMainCamerasLensOnEveryScreen) {
    world().BeginBatch();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* main = camGo->AddComponent<Camera>();
    camGo->AddComponent<StageFraming>();
    GameObject* stage = GameObject::Create("Position3DShoes");
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("GameCanvas");
    canvasGo->AddComponent<Canvas>();
    auto* counter = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("CoinIcon", canvasGo->transform())->transform());
    GameObject* gmGo = GameObject::Create("GameManager");
    gmGo->SetActive(false);
    auto* gm = gmGo->AddComponent<newScripts::GameManager>();
    scenes::BuildCoinBursts(*gm, stage->transform(), counter);
    world().EndBatch();
    // Width to height is 0.45, 0.75 and 0.5625, so a lens copied once while the scene is built
    // would not do if the framing changes it between these.
    for (const auto& [width, height] : {std::pair{1080, 2400}, std::pair{1536, 2048}, std::pair{540, 960}}) {
        world().input().SetScreenSize(width, height);
        Step(1, kDt);
        for (Camera* c : Camera::allCameras())
            EXPECT_FLOAT_EQ(c->fieldOfView(), main->fieldOfView()) << width << "x" << height;
    }
}

// The number of coins each template is expected to let out.
struct TemplateCase {
    bool big;
    int coins;
};

// Runs each template's copy for a fixed 6 s and notes when its coins have landed and when it
// stops. The time does not end at the stop, so a second callback would still be counted.
TEST_F(CoinTemplates, ACopyFliesItsCoinsToTheCounterStopsAndCallsBackOnce) {
    for (const TemplateCase c : {TemplateCase{false, 12}, TemplateCase{true, 30}}) {
        SCOPED_TRACE(c.big ? "big" : "small");
        GameObject* copy = Instantiate(c.big ? gm->particleCoinBIG : gm->particleCoinSMALL);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->layer(), scenes::kCoinLayer);
        auto* burst = copy->GetComponent<particleAttractorMove>();
        auto* ps = copy->GetComponent<ParticleSystem>();
        ASSERT_TRUE(burst && ps);
        EXPECT_EQ(copy->transform()->position(), stageRoot->position());
        int calls = 0;
        burst->Callback = [&calls] { ++calls; };
        burst->target = gm->targetParticle;

        const float start = Time::time();
        int most = 0;
        // Minus one means it has not happened. If the coins never land, the lower bound of 0.8
        // fails; if the burst never stops, the comparison with the landing time fails.
        float landed = -1, stopped = -1;
        while (Time::time() - start < 6.f) {
            Step(1, 1.f / 60.f);
            most = std::max(most, ps->particleCount());
            // Landed means the full number of coins is alive and each is within 0.05 of the
            // target. Without the count, a system with no particles yet would pass as landed.
            bool all = ps->particleCount() == c.coins;
            for (const Particle& p : ps->particles())
                all = all && glm::length(p.position - gm->targetParticle->position()) < 0.05f;
            if (all && landed < 0) landed = Time::time() - start;
            if (ps->isStopped() && stopped < 0) stopped = Time::time() - start;
            // The callback may come in the frame of the stop, but not before it.
            if (stopped < 0) {
                EXPECT_EQ(calls, 0);
            }
        }
        // The highest count must match exactly, so neither missing nor extra coins pass.
        EXPECT_EQ(most, c.coins);
        EXPECT_GE(landed, 0.8f) << "the coins are seen flying";
        EXPECT_LE(landed, 2.f) << "the coins reach the counter before they die";
        EXPECT_GT(stopped, landed) << "the burst stops by itself once its coins are in";
        EXPECT_EQ(calls, 1);
        Destroy(copy);
        Step(1, kDt);
    }
}

// Declared before the world (the fixture's base) so the renderer goes while GL is current.
struct GlFirst {
    // The same 9:16 shape as a 540 by 960 screen, with far fewer pixels to draw and read back.
    GlTestContext gl{135, 240};
};

class CoinsOverUi : public GlFirst, public CoinTemplates {
protected:
    // This stands in SetUp because GoogleTest does not run the test body after a skip or a fatal
    // failure here. The world's screen takes the size of the GL frame, so the layout matches the
    // pixels that are read back.
    void SetUp() override {
        if (!gl.ok()) SM_SKIP_UNLESS_CI("no off-screen GL context: " << gl.error());
        gl.context().BindFramebuffer();
        InstallRenderer(world());
        world().input().SetScreenSize(gl.width(), gl.height());
        // The victory screen: an opaque panel over the whole 3D view.
        auto* panel = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("VictoryScreenPanel", canvas->transform())->transform());
        // Anchors from corner to corner with no extra size stretch the panel over the whole
        // canvas.
        panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        panel->gameObject()->AddComponent<Image>()->SetColor({0.1f, 0.2f, 0.8f, 1.f});
    }
    // Counts pixels with strong red and green and little blue. The panel's blue of 0.8 is about
    // 204 of 255, far above the limit of 120, so the panel itself is not counted.
    int GoldPixels() {
        int n = 0;
        for (const Color32& c : gl.ReadFrame())
            n += c.r > 180 && c.g > 110 && c.b < 120;
        return n;
    }
};

TEST_F(CoinsOverUi, TheFlyingCoinsAreSeenOverTheVictoryScreen) {
    GameObject* copy = Instantiate(gm->particleCoinBIG);
    copy->GetComponent<particleAttractorMove>()->target = gm->targetParticle;
    // Half a second, less than the 0.8 s the coins need at the least to be all in, so they are
    // caught in flight.
    Step(30, 1.f / 60.f);
    EXPECT_GT(GoldPixels(), 20);
    if (std::getenv("SM_COIN_SCREENSHOT")) gl.WritePng(std::getenv("SM_COIN_SCREENSHOT"));

    // Drawn by the main camera alone they would be hidden under the panel.
    for (Camera* c : Camera::allCameras())
        if (c != main) c->SetEnabled(false);
    // Only one more frame passes, so the coins are still on their way and a count of zero comes
    // from the disabled camera, not from coins that have died.
    Step(1, 1.f / 60.f);
    EXPECT_EQ(GoldPixels(), 0);
}

} // namespace
