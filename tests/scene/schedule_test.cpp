// Timed sequences and delayed calls belong to their behaviour.
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/schedule/Scheduler.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Runs timed sequences and delayed calls on behaviours and checks when they fire and when they
// end. Blinker supplies the sequences: Blink notes the time at each resume and ends after n waits,
// while CountFrames goes on until something stops it. The tests advance the world in frames or
// seconds, then compare these records with the scheduler's running count for the owner.
struct Blinker : MonoBehaviour {
    std::vector<double> ticks;
    int frames = 0;
    Coroutine Blink(int n, float gap) {
        for (int i = 0; i < n; ++i) {
            ticks.push_back(Time::timeAsDouble());
            co_await WaitForSeconds{gap};
        }
    }
    Coroutine CountFrames() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
};

using Schedule = smtest::TestWorld;

TEST_F(Schedule, SequenceRunsToFirstWaitAtOnceThenByTime) {
    auto* b = GameObject::Create("b")->AddComponent<Blinker>();
    b->StartCoroutine(b->Blink(3, 0.1f));
    ASSERT_EQ(b->ticks.size(), 1u);
    StepSeconds(0.35f);
    ASSERT_EQ(b->ticks.size(), 3u);
    // A wait can end only on a frame, so it may run up to one 1/60 s frame over.
    EXPECT_NEAR(b->ticks[1] - b->ticks[0], 0.1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(world().scheduler().RunningCount(b), 0u) << "a finished sequence is dropped";
}

TEST_F(Schedule, SeveralSequencesOnOneOwnerAndStoppingOne) {
    auto* b = GameObject::Create("b")->AddComponent<Blinker>();
    const auto frames = b->StartCoroutine(b->CountFrames());
    b->StartCoroutine(b->Blink(100, 0.05f));
    EXPECT_EQ(world().scheduler().RunningCount(b), 2u);
    Step(5);
    // One count comes from StartCoroutine itself, which runs to the first wait, and five from the
    // steps.
    EXPECT_EQ(b->frames, 6);
    b->StopCoroutine(frames);
    Step(5);
    EXPECT_EQ(b->frames, 6);
    EXPECT_EQ(world().scheduler().RunningCount(b), 1u);
}

struct OwnerCase {
    const char* name;
    void (*end)(Blinker*);
};

TEST_F(Schedule, SequencesStopWithTheirOwner) {
    const OwnerCase cases[] = {
        {"disabled", [](Blinker* b) { b->SetEnabled(false); }},
        {"deactivated", [](Blinker* b) { b->gameObject()->SetActive(false); }},
        {"parent deactivated", [](Blinker* b) { b->transform()->parent()->gameObject()->SetActive(false); }},
        {"destroyed", [](Blinker* b) { Destroy(b->gameObject()); }},
    };
    for (const auto& c : cases) {
        auto* parent = GameObject::Create("p");
        auto* b = GameObject::Create("b", parent->transform())->AddComponent<Blinker>();
        // Tells after the steps whether the blinker still exists; in the "destroyed" case its
        // frame count must not be read.
        const Ref<Blinker> alive(b);
        b->StartCoroutine(b->CountFrames());
        Step(2);
        c.end(b);
        Step(3);
        EXPECT_EQ(world().scheduler().RunningCount(b), 0u) << c.name;
        if (alive) {
            // One count at the start plus two steps; the three steps after the end add nothing.
            EXPECT_EQ(b->frames, 3) << c.name;
        }
        Destroy(parent);
        Step();
    }
}

struct Caller : MonoBehaviour {
    int calls = 0;
};

TEST_F(Schedule, DelayedCallsRunOnceAndDieWithTheirOwner) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke([c] { ++c->calls; }, 0.5f, "FinishPainting");
    c->Invoke([c] { ++c->calls; }, 0.5f, "FinishPainting"); // scheduled twice: runs twice
    EXPECT_TRUE(c->IsInvoking("FinishPainting"));
    StepSeconds(0.4f);
    EXPECT_EQ(c->calls, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(c->calls, 2);
    EXPECT_FALSE(c->IsInvoking());

    // The lambda touches a local and not the caller, so a call that outlived its owner would show
    // up as a count.
    int orphan = 0;
    c->Invoke([&orphan] { ++orphan; }, 0.1f);
    Destroy(c->gameObject());
    StepSeconds(0.5f);
    EXPECT_EQ(orphan, 0);
}

TEST_F(Schedule, CancelInvokeByName) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke([c] { c->calls += 1; }, 0.1f, "a");
    c->Invoke([c] { c->calls += 10; }, 0.1f, "b");
    c->CancelInvoke("a");
    StepSeconds(0.2f);
    // The steps of 1 and 10 tell the calls apart: 10 means "b" alone ran, 11 would mean both.
    EXPECT_EQ(c->calls, 10);
}

} // namespace
