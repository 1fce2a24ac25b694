// Turning a shoe: the drag on the model itself (only its own collider starts it, sliding off
// pauses it, the release frame already eases), the swipe steps that the brush can switch off,
// and the held spin's speed bounds and per-frame cap.
#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "game_controls/RotateSceneObjects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "scene_controls/NewRotationMethod.h"
#include "scene_controls/RotateObject.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// Heading of the forward axis about the vertical, degrees in (-180, 180].
float Yaw(Quat q) {
    const Vec3 f = q * kForward;
    return glm::degrees(std::atan2(f.x, f.z));
}
float Yaw(const Transform* t) { return Yaw(t->rotation()); }
// The signed turn from one heading to another, degrees in [-180, 180].
float Turn(float before, float after) { return std::remainder(after - before, 360.f); }

GameObject* Box(const std::string& name, Vec3 at, const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetTag(tag);
    go->AddComponent<BoxCollider>();
    return go;
}

// A camera looking down -z at the model in the middle, a model of another object tagged like it
// on the right and a plain box on the left.
class DragTurnTest : public TestWorld {
protected:
    DragTurnTest() {
        GameObject* camGo = GameObject::Create("Cam");
        camGo->transform()->SetPosition({0, 0, 10});
        camGo->transform()->SetEulerAngles({0, 180, 0});
        camera = camGo->AddComponent<Camera>();
        model = Box("Model", {0, 0, 0}, NewRotationMethod::AVATAR_TAG);
        turn = model->AddComponent<NewRotationMethod>();
        turn->speedRotation = 1;
        turn->slowSpeedRotation = 6; // a tenth of the way back per 1/60 s frame
        Box("OtherModel", {2, 0, 0}, NewRotationMethod::AVATAR_TAG);
        Box("Plain", {-2, 0, 0}, "Untagged");
        model->transform()->SetRotation(glm::normalize(turn->defaultAvatarRotation));
    }
    float RestYaw() const { return Yaw(glm::normalize(turn->defaultAvatarRotation)); }
    Vec2 ScreenOf(const char* name) {
        const Vec3 s = camera->WorldToScreenPoint(GameObject::Find(name)->transform()->position());
        return {s.x, s.y};
    }
    Camera* camera = nullptr;
    GameObject* model = nullptr;
    NewRotationMethod* turn = nullptr;
};

TEST_F(DragTurnTest, WakingTakesTheLastUntaggedCameraAndForcesTheRestToAHalfTurn) {
    GameObject::Create("Tagged")->AddComponent<Camera>()->gameObject()->SetTag("MainCamera");
    Camera* last = GameObject::Create("Last")->AddComponent<Camera>();
    auto* other = Box("Another", {0, 3, 0}, NewRotationMethod::AVATAR_TAG)->AddComponent<NewRotationMethod>();
    EXPECT_EQ(other->cam.get(), last);
    EXPECT_EQ(turn->cam.get(), camera); // woke before the others existed
    EXPECT_FLOAT_EQ(other->defaultAvatarRotation.y, 180);
    // The scene's identity with y = 180 is within a degree of a half turn.
    EXPECT_NEAR(std::abs(Yaw(model->transform())), 180, 1.f);
}

TEST_F(DragTurnTest, OnlyAPressOnItsOwnModelTurnsIt) {
    const struct {
        const char* pressOn;
        bool turns;
    } cases[] = {{"Model", true}, {"OtherModel", false}, {"Plain", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressOn);
        const Vec2 at = ScreenOf(c.pressOn);
        const float before = Yaw(model->transform());
        PointerDown(at);
        Step();
        EXPECT_EQ(turn->isRotating, c.turns);
        // A finger moving right turns the model the negative way.
        PointerMove(at + Vec2(5, 0));
        Step();
        const float turned = Turn(before, Yaw(model->transform()));
        EXPECT_NEAR(turned, c.turns ? -5.f : 0.f, 1e-3f); // at rest, easing keeps it there
        PointerUp(at + Vec2(5, 0));
        Step();
        EXPECT_FALSE(turn->isRotating);
        model->transform()->SetRotation(glm::normalize(turn->defaultAvatarRotation));
    }
}

TEST_F(DragTurnTest, AFingerThatSlidesOffPausesTheModelAndTheReleaseFrameAlreadyEases) {
    const Vec2 at = ScreenOf("Model");
    PointerDown(at);
    Step();
    PointerMove(at + Vec2(20, 0));
    Step();
    PointerMove(ScreenOf("Plain"));
    Step();
    const float away = Yaw(model->transform());
    Step(5);
    EXPECT_FLOAT_EQ(Yaw(model->transform()), away); // neither turned nor eased
    EXPECT_TRUE(turn->isRotating);
    PointerUp(ScreenOf("Plain"));
    Step();
    EXPECT_FALSE(turn->isRotating);
    // 20 degrees off the rest, a tenth of it eased back in the release frame.
    EXPECT_NEAR(Turn(RestYaw(), Yaw(model->transform())), -20 * 0.9f, 0.05f);
}

TEST_F(DragTurnTest, WithoutATouchTheMouseAloneStartsNothing) {
    world().input().mouseDrivesTouch = false;
    PointerDown(ScreenOf("Model"));
    Step();
    EXPECT_FALSE(turn->isRotating);
}

class SwipeTurnTest : public TestWorld {
protected:
    SwipeTurnTest() {
        gm = GameObject::Create("GameManager")->AddComponent<newScripts::GameManager>();
        swipe = GameObject::Create("Shoe")->AddComponent<RotateSceneObjects>();
    }
    // The heading change of each frame's swipe step.
    std::vector<float> StepsOfASwipe() {
        std::vector<float> turns;
        const auto frame = [&] {
            Step();
            const float before = Yaw(swipe->transform());
            swipe->RotateThings();
            turns.push_back(std::round(Turn(before, Yaw(swipe->transform()))));
        };
        TouchDown(0, {300, 500});
        frame();
        TouchMove(0, {400, 500});
        frame();
        frame(); // the finger rests, still displaced
        return turns;
    }
    newScripts::GameManager* gm = nullptr;
    RotateSceneObjects* swipe = nullptr;
};

TEST_F(SwipeTurnTest, StepsOnlyWhileTheBrushAllowsItAndTheLevelIsNotFinished) {
    const struct {
        bool enabled, levelCompleted;
        std::vector<float> steps;
    } cases[] = {
        // The touch's first frame compares with the last swipe's end (none yet: the origin).
        {true, false, {28, -28, -28}},
        {false, false, {0, 0, 0}},
        {true, true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.levelCompleted);
        RotateSceneObjects::enableRotation = c.enabled;
        gm->isLevelCompleted = c.levelCompleted;
        EXPECT_EQ(StepsOfASwipe(), c.steps);
        TouchUp(0, {400, 500});
        Step();
        swipe->transform()->SetRotation(Quat(1, 0, 0, 0));
    }
}

class HeldSpinTest : public TestWorld {
protected:
    HeldSpinTest() { spin = GameObject::Create("Shoe")->AddComponent<RotateObject>(); }
    RotateObject* spin = nullptr;
};

TEST_F(HeldSpinTest, SpeedButtonsStopAtTenAndThirty) {
    spin->DecreaseRotationSpeed();
    EXPECT_EQ(spin->rotationSpeed, 2); // not above 10 yet
    for (int i = 0; i < 20; ++i)
        spin->IncreaseRotationSpeed();
    EXPECT_EQ(spin->rotationSpeed, 30);
    for (int i = 0; i < 20; ++i)
        spin->DecreaseRotationSpeed();
    EXPECT_EQ(spin->rotationSpeed, 10);
}

TEST_F(HeldSpinTest, NeverTurnsMoreThanOneAndAHalfDegreesAFrameAndFeelsTheDirectionAFrameLate) {
    spin->rotationSpeed = 30;
    PointerMove({400, 500}); // the pointer gets there first: the press itself does not sweep
    Step();
    PointerDown({400, 500});
    Step();
    std::vector<float> turns;
    float x = 400;
    for (int i = 0; i < 4; ++i) {
        x -= 100; // a fast sweep to the left
        PointerMove({x, 500});
        const float before = Yaw(spin->transform());
        Step();
        turns.push_back(Turn(before, Yaw(spin->transform())));
    }
    // The press frame itself turned by the starting spin; the sweep's first frame still does.
    for (std::size_t i = 0; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i], i == 0 ? 1.5f : -1.5f, 1e-3f) << i;
}

} // namespace
} // namespace smtest
