// Moving and aiming brushes: the drag handle's box and its test-line markers, the surface test
// with its touch marker a frame behind and its snap back off the surface, the touch drag, the
// followers' speed threshold, the fake gravity's factor and the turning brush at rest.
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "game_controls/BrushManager.h"
#include "game_controls/MoveObject.h"
#include "game_controls/RotateSceneObjects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "scene_controls/BrushHandler.h"
#include "scene_controls/ForceController.h"
#include "scene_controls/MoveBrush.h"
#include "scene_controls/ParticleController.h"
#include "scene_controls/RotateTheBrush.h"
#include "support/Expect.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// A live controller that lets the brush paint (or not), and a main camera looking down -z.
class BrushWorld : public TestWorld {
protected:
    // Puts the camera at z = 10, turned half round to face the origin. The orthographic view keeps
    // depth out of the screen position, so a pointer place stands for the same world x and y on
    // whatever plane a test works.
    BrushWorld() {
        gm = GameObject::Create("GameManager")->AddComponent<newScripts::GameManager>();
        gm->onShop = false;
        AllowPainting(true);
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, 10});
        camGo->transform()->SetEulerAngles({0, 180, 0});
        camera = camGo->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
    }
    // CanActiveBrush: the last press is older than the margin, or has just happened.
    void AllowPainting(bool allowed) { gm->timeInputDown = allowed ? -10.f : 1e6f; }
    Vec2 ScreenOf(Vec3 p) {
        const Vec3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    Transform* Marker(const char* name, Vec3 at) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    newScripts::GameManager* gm = nullptr;
    Camera* camera = nullptr;
};

// The markers start at (5, 5), far from the handle, so a test can tell at once whether a drag
// carried them along.
class DragHandleTest : public BrushWorld {
protected:
    DragHandleTest() {
        GameObject* go = GameObject::Create("Handle");
        go->transform()->SetPosition({0, 0.5f, 1.8f});
        go->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f));
        handle = go->AddComponent<MoveObject>();
        start = Marker("Start", {5, 5, 1});
        end = Marker("End", {5, 5, 5});
        handle->rayCastStartPoint = start->gameObject();
        handle->rayCastEndPoint = end->gameObject();
    }
    // Presses on the handle where it is now and moves in a later frame, so press and drag are seen
    // separately. The pointer stays down: a caller that drags again must release it first.
    void DragTo(Vec2 screen) {
        PointerDown(ScreenOf(handle->transform()->position()));
        Step();
        PointerMove(screen);
        Step();
    }
    MoveObject* handle = nullptr;
    Transform* start = nullptr;
    Transform* end = nullptr;
};

TEST_F(DragHandleTest, StopsAtTheBoxEdgesOnThePlaneOfTheLine) {
    // The camera looks down -z, so the screen's right is the world's -x.
    const struct {
        // Both targets are screen corners far outside the box, so the result is the limit itself:
        // x within 0.8 either way, y from -0.5 to 1.5. The depth of 1.8 is the handle's own and
        // must not change.
        const char* where;
        Vec2 screen;
        Vec3 stops;
    } cases[] = {
        {"bottom left", {0, 0}, {0.8f, -0.5f, 1.8f}},
        {"top right", {540, 960}, {-0.8f, 1.5f, 1.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        handle->transform()->SetPosition({0, 0.5f, 1.8f});
        DragTo(c.screen);
        ExpectNear(handle->transform()->position(), c.stops);
        // Without this release the next case's PointerDown would not be a fresh press.
        PointerUp(c.screen);
        Step();
    }
}

// The end marker takes its depth from the start marker and not from its own: the start stays at z
// = 1, so the end goes from 5 to 1 - 2 = -1. Both take x and y from the handle.
TEST_F(DragHandleTest, TheEndMarkerRidesTwoUnitsBehindTheStartWhilePaintingIsAllowed) {
    DragTo({0, 0});
    ExpectNear(start->position(), {0.8f, -0.5f, 1}); // the start keeps its own depth
    ExpectNear(end->position(), {0.8f, -0.5f, -1});
}

// The permission to paint governs the markers alone. The handle still reaches the corner of its
// box.
TEST_F(DragHandleTest, MarkersStayPutWhilePaintingIsNotAllowedEvenWhileDragged) {
    AllowPainting(false);
    DragTo({0, 0});
    ExpectNear(handle->transform()->position(), {0.8f, -0.5f, 1.8f});
    ExpectNear(start->position(), {5, 5, 1});
    ExpectNear(end->position(), {5, 5, 5});
}

// A wall facing +x at the origin, and a test line into it along -x.
class SurfaceTestTest : public BrushWorld {
protected:
    // The wall is 1 thick in x, so its face is at x = 0.5, and the line from x = 2 to x = 0 meets
    // it at (0.5, 0, 0). The brush starts away from there and askew, so a contact has to change
    // both its place and its rotation to pass.
    SurfaceTestTest() {
        GameObject* wall = GameObject::Create("Wall");
        wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
        GameObject* go = GameObject::Create("BrushManager");
        control = go->AddComponent<BrushManager>();
        brush = Marker("Brush", {0, 0, 3});
        brush->SetRotation(AngleAxis(40, {1, 1, 0}));
        control->brush = brush;
        control->raycastStartPoint = Marker("Start", {2, 0, 0});
        control->raycastEndPoint = Marker("End", {0, 0, 0});
        GameObject* marker = GameObject::Create("TouchPoint");
        // Hidden from the start, so a marker that shows was switched on by the control.
        marker->SetActive(false);
        control->brushTouchPoint = marker;
    }
    bool MarkerShown() const { return control->brushTouchPoint->activeSelf(); }
    // Presses and runs one frame, which is the frame of the first contact. The pointer stays down
    // for the steps that follow.
    void Hold() {
        PointerDown({270, 480});
        Step();
    }
    BrushManager* control = nullptr;
    Transform* brush = nullptr;
};

// The brush's pose and the swipe lock react in the contact frame itself; only the marker lags by
// one. Hiding on release has no such lag.
TEST_F(SurfaceTestTest, TheMarkerShowsAFrameAfterTheFirstContactAndGoesInTheReleaseFrame) {
    Hold();
    EXPECT_FALSE(MarkerShown()); // this frame's contact counts from the next frame
    EXPECT_FALSE(RotateSceneObjects::enableRotation);
    ExpectNear(brush->forward(), {1, 0, 0});
    ExpectNear(brush->position(), {0.5f, 0, 0});
    Step();
    EXPECT_TRUE(MarkerShown());
    PointerUp({270, 480});
    Step();
    EXPECT_FALSE(MarkerShown());
}

TEST_F(SurfaceTestTest, AFinishedLevelOrTheLevelPopupHideTheMarkerButTheBrushStillMeetsTheSurface) {
    const struct {
        const char* why;
        bool completed, onShop;
    } cases[] = {{"level completed", true, false}, {"level popup", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gm->isLevelCompleted = c.completed;
        gm->onShop = c.onShop;
        // The flag is static and the first case leaves it false, with the brush already facing the
        // wall. Unless both are reset, the second case could pass on the first one's results.
        RotateSceneObjects::enableRotation = true;
        brush->SetRotation(Quat(1, 0, 0, 0));
        Hold();
        // Together with the frame in Hold this goes past the marker's one-frame delay, so a hidden
        // marker here is due to the level's state and not to the lag.
        Step(2);
        EXPECT_FALSE(MarkerShown());
        EXPECT_FALSE(RotateSceneObjects::enableRotation);
        ExpectNear(brush->forward(), {1, 0, 0});
        PointerUp({270, 480});
        Step();
    }
}

TEST_F(SurfaceTestTest, OffTheSurfaceTheBrushSnapsToRestAndSwipesComeBackInThatFrame) {
    Hold();
    Step();
    // The wall is 4 high around the origin, so its top is at y = 2 and a line at y = 9 misses it.
    control->raycastStartPoint->SetPosition({2, 9, 0}); // over the wall's top
    control->raycastEndPoint->SetPosition({0, 9, 0});
    Step();
    EXPECT_TRUE(RotateSceneObjects::enableRotation);
    // An exact comparison: the brush is set to the identity in one go, not eased towards it.
    EXPECT_EQ(brush->rotation(), Quat(1, 0, 0, 0));
    EXPECT_TRUE(MarkerShown()); // the contact of the frame before still shows it
    Step();
    EXPECT_FALSE(MarkerShown());
}

// A pause hides the marker but freezes the rest: the swipe lock and the brush's pose stay as the
// last contact left them, though the line now misses the wall. The remembered contact is frozen
// too, which is why the first frame after the pause shows the marker once more.
TEST_F(SurfaceTestTest, WhilePaintingIsNotAllowedEverythingKeepsItsLastState) {
    Hold();
    Step();
    AllowPainting(false);
    control->raycastStartPoint->SetPosition({2, 9, 0});
    control->raycastEndPoint->SetPosition({0, 9, 0});
    Step(3);
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(RotateSceneObjects::enableRotation);
    ExpectNear(brush->forward(), {1, 0, 0});
    AllowPainting(true);
    Step();
    EXPECT_TRUE(MarkerShown()); // the last test, before the pause, met the wall
}

class TouchDragTest : public BrushWorld {
protected:
    TouchDragTest() {
        GameObject* brushGo = GameObject::Create("Brush");
        brushGo->transform()->SetPosition({0, 0, 0});
        body = brushGo->AddComponent<Rigidbody>();
        handler = brushGo->AddComponent<BrushHandler>();
        handler->brush = brushGo;
        handler->myCamera = camera;
        Step();
    }
    Rigidbody* body = nullptr;
    BrushHandler* handler = nullptr;
};

// The velocity is set by hand after the touch has begun, as a value the handler would disturb if
// it reacted to a resting finger. Only the release may clear it.
TEST_F(TouchDragTest, AStillTouchChangesNothingAndLiftingTheFingerStopsTheBody) {
    TouchDown(0, {270, 480});
    Step();
    body->SetVelocity({1, 2, 0});
    Step(3); // the finger rests
    EXPECT_FALSE(body->hasPendingMove());
    EXPECT_EQ(body->velocity(), Vec3(1, 2, 0));
    TouchUp(0, {270, 480});
    Step();
    EXPECT_EQ(body->velocity(), Vec3(0));
}

// Each axis is clamped by itself to 2.2 either way, so 3 becomes 2.2 and -7 becomes -2.2. Depth is
// not clamped.
TEST_F(TouchDragTest, TheBrushIsPulledBackIntoItsSquareEveryFrameWithoutATouch) {
    handler->transform()->SetPosition({3, -7, 0.4f});
    Step();
    ExpectNear(handler->transform()->position(), {2.2f, -2.2f, 0.4f});
}

// Following and turning are separate: the followers take the target's position plus the offset at
// both speeds, (1, 2, 3) + (0, 0.5, 0), while the rotation waits for the speed. The brush follower
// aims its forward axis along the motion, the spray follower its up axis.
TEST_F(BrushWorld, FollowersTurnOnlyFasterThanTwoUnitsASecondAndEachItsOwnAxis) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({1, 2, 3});
    auto* body = target->AddComponent<Rigidbody>();
    body->SetKinematic(true); // keeps its place and its velocity
    auto* brushFollower = GameObject::Create("MoveBrush")->AddComponent<MoveBrush>();
    auto* sprayFollower = GameObject::Create("ParticleController")->AddComponent<ParticleController>();
    brushFollower->copyTransformPosition = sprayFollower->copyTransformPosition = target->transform();
    brushFollower->Offset = sprayFollower->Offset = {0, 0.5f, 0};
    brushFollower->towards = sprayFollower->towards = true;
    brushFollower->lerpVal = sprayFollower->lerpVal = 60; // all the way in one 1/60 s frame
    // The threshold is exclusive: exactly 2 does not turn, 3 does.
    const struct {
        float speed;
        bool turns;
    } cases[] = {{2.f, false}, {3.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Each case is measured from the identity, so the expected axes do not depend on the case
        // before.
        brushFollower->transform()->SetRotation(Quat(1, 0, 0, 0));
        sprayFollower->transform()->SetRotation(Quat(1, 0, 0, 0));
        body->SetVelocity({0, 0, c.speed});
        Step();
        ExpectNear(brushFollower->transform()->position(), {1, 2.5f, 3});
        // Motion along +z, tilted 30 degrees about the followers' right axis (+x).
        const Vec3 tilted(0, -0.5f, std::sqrt(3.f) / 2);
        ExpectNear(brushFollower->transform()->forward(), c.turns ? tilted : Vec3(0, 0, 1));
        ExpectNear(sprayFollower->transform()->up(), c.turns ? tilted : Vec3(0, 1, 0));
        ExpectNear(sprayFollower->transform()->position(), {1, 2.5f, 3});
    }
}

// The limit is judged on the speed before damping: 4 gives the plain factor although 4 / 1.1 =
// 3.64 is already below it. The pushes are 10 * 1 * 0.02 = 0.2 at speed 4 and 10 * 1.5 * 0.02 =
// 0.3 at 3.9.
TEST_F(BrushWorld, FakeGravityPushesHalfAsHardAgainBelowFourUnitsASecond) {
    GameObject::Create("VectorHandler");
    GameObject* go = GameObject::Create("Ball");
    auto* body = go->AddComponent<Rigidbody>();
    auto* force = go->AddComponent<ForceController>();
    const struct {
        float speed, push; // the push along -z after one 0.02 s step of a unit mass
    } cases[] = {{4.f, 10 * 1.0f * 0.02f}, {3.9f, 10 * 1.5f * 0.02f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        body->SetVelocity({c.speed, 0, 0});
        // Control damps the velocity at once, but its push shows only after the body's step. That
        // step is made by hand with zero gravity, so the z velocity comes from the push alone.
        force->Control();
        EXPECT_NEAR(body->velocity().x, c.speed / 1.1f, 1e-5f);
        body->Step(0.02f, Vec3(0));
        EXPECT_NEAR(body->velocity().z, -c.push, 1e-5f);
    }
}

TEST_F(BrushWorld, TheTurningBrushWaitsWhileItsBodyRestsWhateverTheOtherBodyDoes) {
    GameObject* turned = GameObject::Create("Turned");
    auto* moving = turned->AddComponent<Rigidbody>();
    // Kinematic, so the body keeps the velocity it is given through the frames that follow.
    moving->SetKinematic(true);
    moving->SetVelocity({5, 0, 0});
    auto* watched = GameObject::Create("Watched")->AddComponent<Rigidbody>();
    auto* turn = GameObject::Create("RotateTheBrush")->AddComponent<RotateTheBrush>();
    turn->transform = turned->transform();
    turn->rigidbody = watched;
    turn->RotateSpeed = 90;
    // The turned object's own body moves at 5 all this time, yet five frames bring no turn,
    // because the watched body rests.
    Step(5);
    EXPECT_EQ(turned->transform()->rotation(), Quat(1, 0, 0, 0));
    watched->SetKinematic(true);
    // The watched body only lets the turn begin. It moves along +z, where the unturned object
    // already faces, so the turn measured below cannot come from its direction.
    watched->SetVelocity({0, 0, 1});
    Step();
    // Towards +x at 90 degrees a second: 1.5 degrees in a 1/60 s frame.
    EXPECT_NEAR(glm::degrees(glm::angle(turned->transform()->rotation())), 1.5f, 0.01f);
}

} // namespace
} // namespace smtest
