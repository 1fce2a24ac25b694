// Tweens: eases, loops, delay, completion, kill, and the tie to their target's lifetime.
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Frame times that add up exactly in binary, so "after the duration" means exactly that.
constexpr float kDt = 0.125f;

class Tweens : public smtest::TestWorld {
protected:
    Transform* NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

// The ends are compared exactly because the tests below expect a finished tween to equal its
// target with no tolerance. Factors outside 0 to 1, here -3 and 7, give the values at the nearer
// end.
TEST(Eases, EndsAreExactAndFactorIsClamped) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f);
        EXPECT_EQ(Evaluate(e, -3.f), 0.f);
        EXPECT_EQ(Evaluate(e, 7.f), 1.f);
    }
}

TEST(Eases, StandardShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The In and Out forms mirror each other: OutBack at 0.7 is 1 minus InBack at 0.3, so 1 +
    // 0.0801995. InBack at 0.3 is 0.09 * (2.70158 * 0.3 - 1.70158), which is below zero: the curve
    // first pulls back.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        // Penner's back eases with overshoot 1.70158.
        {Ease::OutBack, 0.7f, 1.0801995f},
        {Ease::InBack, 0.3f, -0.0801995f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.2f, -0.0925557f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST_F(Tweens, OutBackOvershootsThenLandsOnTarget) {
    Transform* t = NewTransform();
    t->SetLocalScale(Vec3(0));
    Tween::Scale(t, 1.f, 1.f).SetEase(Ease::OutBack);
    Step(1, 0.7f);
    // The scale goes from 0 to 1, so it equals the eased factor, about 1.08 at 0.7.
    EXPECT_GT(t->localScale().x, 1.05f);
    Step(1, 0.3f);
    EXPECT_EQ(t->localScale(), Vec3(1));
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    Transform* t = NewTransform();
    Tween::MoveLocal(t, Vec3(4, 0, 0), 1.f);
    Step(1, 0.5f);
    // OutQuad at half time is 0.75, and 0.75 * 4 is 3; a linear tween would be at 2.
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.f);
}

TEST_F(Tweens, YoyoEndsAtTargetForOddCountsAndAtStartForEven) {
    struct Case {
        int loops;
        LoopType type;
        float expected;
    };
    const Case cases[] = {
        {15, LoopType::Yoyo, 1.2f}, // the coin label's pulse
        {2, LoopType::Yoyo, 1.f},   // the tiles' bump: out and back
        {3, LoopType::Restart, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        Transform* t = NewTransform();
        int completions = 0;
        Tween::Scale(t, 1.2f, kDt).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        // One step lasts exactly one loop, so after loops - 1 steps a single loop is left and
        // nothing may have completed yet.
        Step(c.loops - 1, kDt);
        EXPECT_EQ(completions, 0);
        Step(1, kDt);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t->localScale(), Vec3(c.expected));
        // Further frames must not report the completion again.
        Step(3, kDt);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Tweens, YoyoPlaysItsSecondHalfBackwards) {
    float value = -1;
    // The null target ties this tween to no object; the value is seen through the setter alone.
    Tween::Float(nullptr, 0.f, 1.f, 1.f, [&](float v) { value = v; }).SetLoops(2, LoopType::Yoyo);
    Step(1, 0.25f);
    const float forward = value;
    Step(1, 1.5f); // now at 0.75 of the way back, where the curve is where it was at 0.25
    // Both read OutQuad at 0.25, which is 0.4375. Easing the way back afresh would give 1 - 0.9375
    // = 0.0625 instead.
    EXPECT_FLOAT_EQ(value, forward);
}

TEST_F(Tweens, DelayHoldsTheStartAndReadsItWhenOver) {
    Transform* t = NewTransform();
    t->SetPosition(Vec3(0, 1, 0));
    // The delay and the move last four steps of kDt each, so the steps below fall at half the
    // delay, its end, half the move and its end.
    Tween::MoveY(t, 3.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(2, kDt);
    EXPECT_EQ(t->position().y, 1.f);
    t->SetPosition(Vec3(5, 2, 0)); // moved by someone else during the delay
    Step(2, kDt);
    EXPECT_EQ(t->position().y, 2.f); // delay just over: starts from where it is now
    Step(2, kDt);
    // Halfway from 2 to 3. Had the start been read when the tween was made, the move would run
    // from 1 and be at 2 here.
    EXPECT_FLOAT_EQ(t->position().y, 2.5f);
    EXPECT_EQ(t->position().x, 5.f); // one axis only
    Step(2, kDt);
    EXPECT_EQ(t->position(), Vec3(5, 3, 0));
}

TEST_F(Tweens, LongFrameStillCompletesOnce) {
    Transform* t = NewTransform();
    int completions = 0;
    Tween::Move(t, Vec3(1, 2, 3), 0.3f).SetLoops(3, LoopType::Yoyo).SetDelay(1.f).OnComplete([&] {
        ++completions;
    });
    // The 10 s frame covers the 1 s delay and three loops of 0.3 s, 1.9 s in all. Three is odd, so
    // the yoyo ends at the target.
    Step(1, 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->position(), Vec3(1, 2, 3));
}

TEST_F(Tweens, ZeroDurationCompletesOnTheNextAdvance) {
    Transform* t = NewTransform();
    int completions = 0;
    // OnComplete is attached after Scale returns, so a tween that finished inside Scale would have
    // no callback to run yet. A step of zero seconds is enough to finish it.
    Tween::Scale(t, 2.f, 0.f).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    Step(1, 0.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->localScale(), Vec3(2));
}

TEST_F(Tweens, KillStopsWithOrWithoutCompleting) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    int completedA = 0, completedB = 0;
    auto ha = Tween::Scale(a, 3.f, 1.f).OnComplete([&] { ++completedA; });
    auto hb = Tween::Scale(b, 3.f, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completedB; });
    Step(2, kDt);
    const Vec3 scaleA = a->localScale();

    ha.Kill();
    // Kill(true) moves the target to its final value and runs OnComplete before it returns, as the
    // checks come with no step between. Plain Kill leaves the scale where it was.
    hb.Kill(true);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    EXPECT_EQ(completedB, 1);
    EXPECT_EQ(b->localScale(), Vec3(1)); // an even yoyo's final value is its start

    Step(10, kDt);
    EXPECT_EQ(a->localScale(), scaleA);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completedB, 1);
    ha.Kill(true); // a dead handle does nothing
    EXPECT_EQ(completedA, 0);
    TweenHandle none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(Tweens, KillByTargetLeavesOtherTargetsRunning) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    auto a1 = Tween::Scale(a, 2.f, 1.f);
    auto a2 = Tween::Move(a, Vec3(1), 1.f);
    auto b1 = Tween::Scale(b, 2.f, 1.f);
    // The result is the number of tweens ended: the scale and the move on a, but not the one on b.
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
}

TEST_F(Tweens, DestroyedTargetEndsTheTweenSilently) {
    GameObject* label = GameObject::Create("label");
    int writes = 0, completions = 0;
    auto h =
        Tween::Float(label, 0.f, 100.f, 1.f, [&](float) { ++writes; }).OnComplete([&] { ++completions; });
    Step(2, kDt);
    const int writesBefore = writes;
    EXPECT_GT(writesBefore, 0);
    Destroy(label);
    Step(1, kDt); // destruction takes effect at the end of this frame
    // The tween may still write during the frame in which Destroy was called, so the count to hold
    // against is taken after that frame.
    const int writesAtDestroy = writes;
    Step(10, kDt);
    EXPECT_EQ(writes, writesAtDestroy);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.IsActive());
    // Asking a handle to complete after its target has gone must not run the callback either.
    h.Kill(true);
    EXPECT_EQ(completions, 0);
    // The manager has dropped the tween too; it is not merely idle.
    EXPECT_EQ(world().Service<TweenManager>().ActiveCount(), 0u);
}

// Starts one tween from inside Update, with the flag keeping later frames from adding more, and
// notes the frame in which it completes.
struct StartsTweenInUpdate : MonoBehaviour {
    bool started = false;
    int completedAtFrame = -1;
    void Update() override {
        if (started) return;
        started = true;
        Tween::Scale(transform(), 2.f, 2 * kDt).OnComplete([this] {
            completedAtFrame = static_cast<int>(Time::frameCount());
        });
    }
};

TEST_F(Tweens, TweenMadeDuringAFrameCountsFromTheNextFrame) {
    auto* b = GameObject::Create("b")->AddComponent<StartsTweenInUpdate>();
    Step(1, kDt); // frame 1 makes the tween
    Step(3, kDt);
    // The tween lasts two frames. Counted from frame 2 it ends in frame 3; had the frame that made
    // it counted, it would end in frame 2.
    EXPECT_EQ(b->completedAtFrame, 3);
}

TEST_F(Tweens, CallbacksMayChainTweensWithoutSpinningWithinAFrame) {
    // The tutorial's pulse: a completion starts the same tween again.
    Transform* t = NewTransform();
    int rounds = 0;
    // The tween has no duration, so if one started by a completion were advanced in the same
    // frame, this would go round for ever. The lambdas hold rounds and pulse by reference, so the
    // last tween is killed before those go out of scope.
    std::function<void()> pulse = [&] {
        Tween::Scale(t, 1.3f, 0.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
            ++rounds;
            pulse();
        });
    };
    pulse();
    Step(3, kDt);
    EXPECT_EQ(rounds, 3);
    // The third completion has already started a fourth tween, which is the one killed here.
    EXPECT_EQ(Tween::Kill(t), 1);
    Step(2, kDt);
    EXPECT_EQ(rounds, 3);
}

TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
    float value = 0;
    GameObject* owner = GameObject::Create("owner");
    auto h = Tween::Float(owner, 0.f, 1.f, kDt, [&](float v) { value = v; })
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetEase(Ease::Linear);
    // A loop count of -1 has no end. One step is one half-cycle, so 1001 steps leave the value at
    // 1, while 1000 would leave it at 0.
    Step(1001, kDt);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(value, 1.f); // an odd number of half-cycles: at the far end
    h.Kill();
    EXPECT_EQ(world().Service<TweenManager>().ActiveCount(), 0u);
}

TEST_F(Tweens, UsesScaledTime) {
    Transform* t = NewTransform();
    Tween::Scale(t, 2.f, 1.f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    Step(4, 0.25f);
    // Four steps of 0.25 s at half speed make 0.5 s of tween time, so the scale is halfway from 1
    // to 2.
    EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
    // The time scale is static and not part of the tween, so it is put back to normal here.
    Time::SetTimeScale(1.f);
}

// Stand-ins for the interface toolkit's canvas group and image: anything with these accessors.
struct FakeGroup : Component {
    float a = 0;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
};
struct FakeImage : Component {
    Color c{0, 0, 0, 1};
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
};

TEST_F(Tweens, AlphaAndColorThroughAccessors) {
    GameObject* go = GameObject::Create("ui");
    auto* group = go->AddComponent<FakeGroup>();
    auto* image = go->AddComponent<FakeImage>();
    const Color yellow{1, 0.9215686f, 0.01568628f, 1};
    Tween::Alpha(group, 1.f, 0.5f);
    Tween::Color(image, yellow, 0.5f).SetEase(Ease::OutBack);
    Step(2, kDt);
    // At half time OutQuad gives 0.75, strictly between the ends.
    EXPECT_GT(group->a, 0.f);
    EXPECT_LT(group->a, 1.f);
    Step(2, kDt);
    EXPECT_EQ(group->a, 1.f);
    // OutBack passes the target colour on its way, yet the last write must equal it exactly.
    EXPECT_EQ(image->c, yellow);

    Tween::Alpha(image, 0.f, 0.5f); // no alpha of its own: its colour's alpha fades
    Step(4, kDt);
    EXPECT_EQ(image->c, (Color{yellow.r, yellow.g, yellow.b, 0.f}));
}

} // namespace
