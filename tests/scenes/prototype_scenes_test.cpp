// The two older painting scenes as built for the player: holding the pointer over the shoe
// paints it and moves the progress bar, a press on an ink pot picks its paint and paints
// nothing even when dragged onto the shoe, and the five-pot shoe takes no paint before the start tap.
#include <gtest/gtest.h>

#include "platform/paint/PaintSphere.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "prototypes/GameManager.h"
#include "prototypes/sneakers/GameManager.h"
#include "scenes/FivePotScene.h"
#include "scenes/TwoPotScene.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

class PrototypeScenes : public TestWorld {
protected:
    void Load(void (*build)()) {
        world().RegisterScene(0, "prototype", build);
        world().LoadSceneNow(0);
        Step(2);
    }

    // Where the shoe's box centre shows on screen.
    static Vec2 ShoeOnScreen(GameObject& shoe) {
        const Vec3 s =
            Camera::main()->WorldToScreenPoint(shoe.GetComponent<Collider>()->worldBounds().Center());
        return {s.x, s.y};
    }

    // Holds the pointer for a second, stroking across the point.
    void Stroke(Vec2 at) {
        PointerDown(at);
        for (int i = 0; i < 30; ++i) {
            PointerMove(at + Vec2(static_cast<float>(i % 10) * 6.f - 30.f, 0));
            Step();
        }
        PointerUp(at);
        Step();
    }
};

TEST_F(PrototypeScenes, TwoPotHoldingOverTheShoePaintsItAndAPotPressPaintsNothing) {
    Load(BuildTwoPotScene);
    auto* gm = GameObject::Find("GameManager")->GetComponent<Sneakers::GameManager>();
    ASSERT_TRUE(gm->spawnedObject);
    Stroke(ShoeOnScreen(*gm->spawnedObject));
    const float painted = gm->progressBar->value();
    EXPECT_GT(painted, 0.01f);

    ASSERT_TRUE(EventSystem::TapByName("RightInkPot"));
    Step(4);
    EXPECT_EQ(gm->paintManager->GetComponent<PaintSphere>()->color(),
              gm->RightInkPot->GetComponent<Image>()->color());
    EXPECT_FLOAT_EQ(gm->progressBar->value(), painted);

    // A press that lands on the left pot (the rack's left at the bottom of a 540-wide screen)
    // and is dragged onto the shoe paints nothing.
    PointerDown({120, 88});
    Step();
    for (int i = 0; i < 20; ++i) {
        PointerMove(ShoeOnScreen(*gm->spawnedObject) + Vec2(static_cast<float>(i) * 4.f - 60.f, -10.f));
        Step();
    }
    EXPECT_FLOAT_EQ(gm->progressBar->value(), painted);
}

TEST_F(PrototypeScenes, FivePotTakesNoPaintBeforeTheStartTapAndCountsItAfter) {
    Load(BuildFivePotScene);
    auto* gm = GameObject::Find("GameManager")->GetComponent<::GameManager>();
    ASSERT_TRUE(::GameManager::spawnedObject);
    Stroke(ShoeOnScreen(*::GameManager::spawnedObject));
    EXPECT_EQ(gm->progressBar->value(), 0.f);

    ASSERT_TRUE(EventSystem::TapByName("TapToStartButton"));
    StepSeconds(3.f); // the camera's way in
    Stroke(ShoeOnScreen(*::GameManager::spawnedObject));
    EXPECT_GT(gm->progressBar->value(), 0.01f);
    EXPECT_FALSE(LogLinesWith("progress bar: ").empty());
}

} // namespace
} // namespace smtest
