// Animators: bool parameters drive states, states play by name, clips write values over time.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorService.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so whole numbers of steps land precisely on key times:
// two steps make 0.25 and eight make 1.
constexpr float kDt = 0.125f;

// Times outside the keys take the nearest end value, so -1 gives 0 and 5 gives 2. Between keys the
// linear curve is proportional: a quarter of the way from 0 to 2 is 0.5.
TEST(AnimationCurves, InterpolationKinds) {
    const auto linear = AnimationCurve::Floats({{1.f, 2.f}, {0.f, 0.f}}); // keys out of order are sorted
    EXPECT_EQ(linear.Evaluate(-1.f).x, 0.f);
    EXPECT_EQ(linear.Evaluate(0.25f).x, 0.5f);
    EXPECT_EQ(linear.Evaluate(5.f).x, 2.f);
    // The smooth kind follows t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, and at 0.5
    // it meets the straight line.
    const auto smooth = AnimationCurve::Floats({{0.f, 0.f}, {1.f, 1.f}}, CurveInterpolation::Smooth);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f).x, 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f).x, 0.5f);
    // A constant curve holds the earlier key right up to the next one and switches exactly on it,
    // so 0.99 still reads 3 and 1 reads 7.
    const auto constant = AnimationCurve::Floats({{0.f, 3.f}, {1.f, 7.f}}, CurveInterpolation::Constant);
    EXPECT_EQ(constant.Evaluate(0.99f).x, 3.f);
    EXPECT_EQ(constant.Evaluate(1.f).x, 7.f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.f), Vec4(0));
}

// The colour button's look: a bounce while "selected" is true, rest scale otherwise.
AnimatorControllerDef ButtonLook() {
    AnimatorControllerDef d;
    d.parameters = {{"selected", false}};
    AnimatorState normal{"Normal", {}, 1.f, {}};
    // One key at scale 1 gives Normal a value to write, which is what brings the button back to
    // rest after a bounce is cut short.
    normal.clip.tracks.push_back(AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(1)}})));
    AnimatorState selected{"Selected", {}, 1.f, {}};
    selected.clip.loop = true;
    selected.clip.tracks.push_back(AnimationTrack::LocalScale(
        AnimationCurve::Vectors({{0.f, Vec3(1.2f)}, {0.25f, Vec3(1.3f)}, {0.5f, Vec3(1.2f)}})));
    // The first state listed is the one an animator starts in, so the order matters here.
    d.states = {normal, selected};
    d.anyStateTransitions = {{"Selected", "selected", true}, {"Normal", "selected", false}};
    return d;
}

class Animators : public smtest::TestWorld {};

TEST_F(Animators, BoolParameterDrivesTheState) {
    GameObject* button = GameObject::Create("button");
    auto* a = button->AddComponent<Animator>(ButtonLook());
    Step(2, kDt);
    EXPECT_TRUE(a->IsInState("Normal"));
    EXPECT_EQ(button->transform()->localScale(), Vec3(1));

    a->SetBool("selected", true);
    EXPECT_TRUE(a->GetBool("selected"));
    // The frame that takes the transition writes the new clip at time 0, hence 1.2 and not the
    // 1.25 of one step in. Two more steps reach the peak at 0.25 s.
    Step(1, kDt);
    EXPECT_TRUE(a->IsInState("Selected"));
    EXPECT_EQ(button->transform()->localScale(), Vec3(1.2f));
    Step(2, kDt);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.3f);
    Step(6, kDt); // loops: 1.0 s in, back at the start of the bounce
    EXPECT_TRUE(a->IsInState("Selected"));
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.2f);

    a->SetBool("selected", false);
    Step(1, kDt);
    EXPECT_TRUE(a->IsInState("Normal"));
    EXPECT_EQ(button->transform()->localScale(), Vec3(1));
}

TEST_F(Animators, UnknownNamesAreLoggedAndIgnored) {
    auto* a = GameObject::Create("button")->AddComponent<Animator>(ButtonLook());
    a->SetBool("pressed", true);
    a->Play("Missing");
    // An unknown parameter reads as false and is not created by setting it. The start state is
    // already in place although no frame has run.
    EXPECT_FALSE(a->GetBool("pressed"));
    EXPECT_TRUE(a->IsInState("Normal"));
    EXPECT_TRUE(Logged("Animator: no parameter named \"pressed\""));
    EXPECT_TRUE(Logged("Animator: no state named \"Missing\""));
}

TEST_F(Animators, PlayByNameRunsTheFlicker) {
    GameObject* part = GameObject::Create("part");
    // A value the clip can never write, so it shows that Idle, which has no tracks, leaves the
    // target alone.
    float alpha = -1;
    AnimatorControllerDef d;
    d.states.push_back({"Idle", {}, 1.f, {}});
    AnimatorState flick{"FlickAlphaValue", {}, 1.f, {}};
    flick.clip.loop = true;
    flick.clip.tracks.push_back(AnimationTrack::Float(
        part, [&](float v) { alpha = v; }, AnimationCurve::Floats({{0.f, 1.f}, {0.25f, 0.2f}, {0.5f, 1.f}})));
    d.states.push_back(flick);
    auto* a = part->AddComponent<Animator>(d);
    Step(1, kDt);
    EXPECT_EQ(alpha, -1.f);

    // Play switches state at once, and the next step already advances the clip: 0.125 s is halfway
    // from 1 to 0.2, which is 0.6.
    a->Play("FlickAlphaValue");
    EXPECT_TRUE(a->IsInState("FlickAlphaValue"));
    Step(1, kDt);
    EXPECT_FLOAT_EQ(alpha, 0.6f);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(alpha, 0.2f);
    a->Play("FlickAlphaValue"); // already playing: keeps its time
    Step(2, kDt);
    // The clip went on from 0.25 to 0.5 s, where alpha is 1. A restart would have put it at 0.25
    // s, with alpha 0.2.
    EXPECT_FLOAT_EQ(alpha, 1.f);
    a->Play("FlickAlphaValue", 0.f); // an explicit time restarts it
    Step(1, kDt);
    EXPECT_FLOAT_EQ(alpha, 0.6f);
}

TEST_F(Animators, CameraMoveRunsOnceEnabledAndEndsOnItsLastKey) {
    GameObject* cam = GameObject::Create("Main Camera");
    AnimatorControllerDef d;
    AnimatorState zoom{"Zoom", {}, 1.f, {{"Idle", "", true, true}}};
    zoom.clip.tracks.push_back(AnimationTrack::LocalPosition(
        AnimationCurve::Vectors({{0.f, Vec3(0, 2, -10)}, {1.f, Vec3(0, 1, -4)}})));
    d.states = {zoom, {"Idle", {}, 1.f, {}}};
    auto* a = cam->AddComponent<Animator>(d);
    // Disabled before its first frame, the animator neither writes nor uses up clip time, so the
    // move still starts from its beginning later.
    a->SetEnabled(false);
    Step(4, kDt);
    EXPECT_EQ(cam->transform()->localPosition(), Vec3(0));

    a->SetEnabled(true);
    Step(4, kDt);
    // Four steps are 0.5 s, halfway from -10 to -4.
    EXPECT_FLOAT_EQ(cam->transform()->localPosition().z, -7.f);
    a->SetEnabled(false); // keeps its time
    Step(4, kDt);
    a->SetEnabled(true);
    // The remaining half second completes the clip. Its last key is written before Zoom gives way
    // to Idle, and Idle has no tracks, so the camera stays where the move ended.
    Step(4, kDt);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(cam->transform()->localPosition(), Vec3(0, 1, -4));
}

TEST_F(Animators, TracksReachChildrenAndSkipGoneOwners) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("Icon", root->transform());
    GameObject* owner = GameObject::Create("material owner");
    int writes = 0;
    AnimatorControllerDef d;
    AnimatorState s{"Pulse", {}, 1.f, {}};
    s.clip.loop = true;
    // The final argument names the child to scale, so the root keeps scale 1. One step in, the
    // child is at 2 + 0.125 = 2.125.
    s.clip.tracks.push_back(
        AnimationTrack::LocalScale(AnimationCurve::Vectors({{0.f, Vec3(2)}, {1.f, Vec3(3)}}), "Icon"));
    // The track is tied to an owner because its setter may touch things that go away with that
    // object; once the owner is gone the setter must not be called.
    s.clip.tracks.push_back(AnimationTrack::Color(
        owner, [&](Color) { ++writes; },
        AnimationCurve::Colors({{0.f, Color::White()}, {1.f, Color::Clear()}})));
    d.states = {s};
    root->AddComponent<Animator>(d);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 2.125f);
    EXPECT_EQ(root->transform()->localScale(), Vec3(1));
    EXPECT_EQ(writes, 1);
    Destroy(owner);
    Step(1, kDt); // the owner goes at the end of this frame
    Step(3, kDt);
    // One write came before the destroy and one in the frame that ended with the owner's removal;
    // the three later frames add none.
    EXPECT_EQ(writes, 2);
    Destroy(root);
    Step(2, kDt); // a destroyed animator simply stops
}

} // namespace
