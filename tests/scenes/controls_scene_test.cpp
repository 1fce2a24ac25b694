// The controls playground: one control is live at a time, chosen by its buttons, and each does
// what the playground says: the shoe follows a drag only in the drag mode, the brush follows a
// finger only in the brush mode and slides back down its board once let go, and the swipe turns
// the shoe only in the swipe mode (leaving the shared swipe switch off when the scene goes).
#include <gtest/gtest.h>

#include "game_controls/MoveObject.h"
#include "game_controls/RotateSceneObjects.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ControlsPlayground.h"
#include "scenes/ControlsScene.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

class ControlsSceneTest : public TestWorld {
protected:
    ControlsSceneTest() {
        world().input().SetScreenSize(540, 960);
        world().RegisterScene(0, "controls", scenes::BuildControlsScene);
        world().LoadSceneNow(0);
        Step();
        playground = GameObject::Find("ControlsCanvas")->GetComponent<ControlsPlayground>();
    }
    Vec2 OnScreen(Vec3 p) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void DragFinger(Vec2 from, Vec2 to) {
        TouchDown(0, from);
        Step();
        for (int i = 1; i <= 20; ++i) {
            TouchMove(0, from + (to - from) * (static_cast<float>(i) / 20.f));
            Step();
        }
        TouchUp(0, to);
        Step();
    }
    void Tap(const char* name) {
        ASSERT_TRUE(EventSystem::TapByName(name)) << name;
        Step(2);
    }
    ControlsPlayground* playground = nullptr;
};

TEST_F(ControlsSceneTest, OnlyTheLiveModesControlFollowsTheFinger) {
    ASSERT_TRUE(playground);
    EXPECT_EQ(playground->mode(), ControlsPlayground::Mode::Drag);
    Transform* shoe = playground->drag->transform();
    Transform* brush = playground->brush->transform();
    const Vec3 shoeAt = shoe->position(), brushAt = brush->position();

    DragFinger(OnScreen(shoeAt), OnScreen(shoeAt + Vec3(0.5f, 0.4f, 0)));
    EXPECT_NEAR(shoe->position().x, shoeAt.x + 0.5f, 0.05f);
    EXPECT_NEAR(shoe->position().y, shoeAt.y + 0.4f, 0.05f);
    EXPECT_NEAR(brush->position().x, brushAt.x, 0.01f) << "the brush is not live in the drag mode";

    Tap("ControlsBrush");
    EXPECT_EQ(playground->mode(), ControlsPlayground::Mode::Brush);
    const Vec3 shoeMoved = shoe->position();
    const Vec3 from = brush->position();
    DragFinger(OnScreen(from), OnScreen(from + Vec3(-1, 1.5f, 0)));
    EXPECT_NEAR(brush->position().x, from.x - 1, 0.1f);
    EXPECT_NEAR(brush->position().y, from.y + 1.5f, 0.1f);
    EXPECT_EQ(shoe->position(), shoeMoved) << "the shoe is not live in the brush mode";
    const float letGo = brush->position().y;
    StepSeconds(1.f);
    EXPECT_LT(brush->position().y, letGo - 0.3f) << "its fake gravity slides it back down the board";
    EXPECT_EQ(brush->position().z, 0.f) << "the board holds it";
}

TEST_F(ControlsSceneTest, TheSwipeTurnsTheShoeOnlyInItsModeAndItsSwitchGoesWithTheScene) {
    Transform* turntable = playground->swipe->transform();
    const Quat rest = turntable->rotation();
    const Vec2 middle{270, 480};
    DragFinger(middle, middle + Vec2(-80, 0));
    EXPECT_EQ(turntable->rotation(), rest) << "no swipe in the drag mode";

    Tap("ControlsSwipe");
    EXPECT_TRUE(RotateSceneObjects::enableRotation);
    DragFinger(middle, middle + Vec2(-80, 0));
    EXPECT_NE(turntable->rotation(), rest);

    world().RegisterScene(1, "empty", [] {});
    world().LoadSceneNow(1);
    EXPECT_FALSE(RotateSceneObjects::enableRotation);
}

} // namespace
} // namespace smtest
