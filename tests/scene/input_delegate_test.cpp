// Pointer and touch readings, the scripted input format, and delegate equality.
#include <gtest/gtest.h>

#include "platform/base/Delegate.h"
#include "platform/input/InputScript.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using InputReadings = smtest::TestWorld;

// Pointer calls only queue input; the readings change at the next Step, so each stage here is one
// queued call, one Step, then the checks. Mouse button 0 and touch 0 are two views of the same
// stroke.
TEST_F(InputReadings, MouseDrivesPointerAndTouchZeroThroughAStroke) {
    auto& in = world().input();
    PointerDown({100, 200});
    Step();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);

    PointerMove({130, 200});
    Step();
    // The pressed edge lasts a single frame, although the button is still held.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the move since the previous frame: 130 - 100 = 30 across and 200 - 200 = 0 up.
    // The axis reports the same move scaled by 0.1, hence 3.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 0));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.f);

    // A frame with no new pointer input turns the held touch Stationary and brings the axis back
    // to 0.
    Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.f);

    PointerUp({130, 200});
    Step();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    // The touch is still readable in the frame it ends, so game code can see Ended; it leaves the
    // list one Step later.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST_F(InputReadings, ATapWithinOneFrameIsBothPressedAndReleased) {
    PointerDown({10, 10});
    PointerUp({10, 10});
    // Both events land in one Step, so both edges must be reported even though the button ends up
    // not held.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputScriptFormat, ParsesStepsAndNamesTheBadLine) {
    std::string error;
    // Covers a comment line, trailing comments and a blank line, none of which count as steps. The
    // # ends the text even without a space before it, so the tap's name is PlayButton.
    auto ok = InputScript::Parse("# a stroke\n1 press 10 20 # the finger lands\n2 move 11 21\n\n5 release\n6 "
                                 "tap PlayButton#x\n7 key escape\n",
                                 error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->steps().size(), 5u);
    EXPECT_EQ(ok->steps()[3].name, "PlayButton");
    EXPECT_EQ(ok->LastFrame(), 7u);

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"1 press 10\n", "1: press needs X Y"},
        {"1 press 1 2\n0 release\n", "2: expected a frame number from 1 first"},
        {"5 release\n3 release\n", "2: frame 3 goes backwards"},
        {"1 jump\n", "1: unknown action 'jump' (press, move, release, tap, key)"},
        {"1 tap\n", "1: tap needs the name of a UI element"},
        {"1 release 1 2 3\n", "1: unexpected '3' at the end"},
        {"1 release 10\n", "1: release takes X Y or nothing"},
        {"1 release up\n", "1: release takes X Y or nothing"},
        {"1 press 1 2 3\n", "1: unexpected '3' at the end"},
        // A step no run reaches would keep a headless run going for good.
        {"9223372036854775807 press 1 1\n",
         "1: frame 9223372036854775807 is past the last a run reaches (10000000)"},
        {"10000001 release\n", "1: frame 10000001 is past the last a run reaches (10000000)"},
    };
    // The same error string is reused for every row and compared whole, so Parse has to replace
    // the old message, not append to it. The leading number is the line within the script.
    for (const auto& b : bad) {
        EXPECT_FALSE(InputScript::Parse(b.text, error)) << b.text;
        EXPECT_EQ(error, b.error);
    }
    // A name far too long for any element is refused, and the message quotes only its start.
    EXPECT_FALSE(InputScript::Parse("1 tap " + std::string(1 << 20, 'N') + "\n", error));
    EXPECT_EQ(error, "1: tap takes a name of at most 128 characters, not '" + std::string(40, 'N') + "...'");
    EXPECT_FALSE(InputScript::Load("/tmp", error));
    EXPECT_EQ(error, "cannot read /tmp: it is a folder");
    // A device that never ends is refused at the limit, not read until memory runs out.
    EXPECT_FALSE(InputScript::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero is larger than 16777216 bytes");
}

TEST_F(InputReadings, ScriptQueuesItsFrameAndReportsMissingTapTargets) {
    std::string error;
    auto script = InputScript::Parse("2 press 5 6\n3 tap Nothing\n", error);
    ASSERT_TRUE(script);
    // No step is due on frame 1, so nothing is queued. Apply comes before Step, so that a frame's
    // input is read in that same frame.
    script->Apply(1, world().input(), nullptr);
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    script->Apply(2, world().input(), nullptr);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(5, 6, 0));
    // The callback returning false means the tap found no element, which is logged.
    script->Apply(3, world().input(), [](const std::string&) { return false; });
    EXPECT_TRUE(Logged("Script: no UI element named Nothing to tap"));
}

struct Listener {
    // The two handlers add different weights, so the total shows which of them ran.
    int hits = 0;
    void OnEvent(int v) { hits += v; }
    void Other(int v) { hits += 100 * v; }
};

TEST(Delegates, UnsubscribeRemovesExactlyTheSubscribedPair) {
    Listener a, b;
    Event<int> ev;
    ev += Delegate<int>::Bind<Listener, &Listener::OnEvent>(&a);
    ev += Delegate<int>::Bind<Listener, &Listener::OnEvent>(&b);
    ev += Delegate<int>::Bind<Listener, &Listener::Other>(&a);
    // A newly bound delegate equals the stored one when object and method both match. Only that
    // pair goes, so Invoke(1) gives a 100 from Other and b 1 from OnEvent.
    ev -= Delegate<int>::Bind<Listener, &Listener::OnEvent>(&a);
    ev.Invoke(1);
    EXPECT_EQ(a.hits, 100);
    EXPECT_EQ(b.hits, 1);
    ev -= Delegate<int>::Bind<Listener, &Listener::OnEvent>(&a); // not subscribed any more: no effect
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Delegates, AHandlerMayUnsubscribeWhileTheEventIsDelivered) {
    Event<> ev;
    int calls = 0;
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished delegate when it runs.
    Delegate<> self;
    self = Delegate<>::From([&] {
        ++calls;
        ev -= self;
    });
    ev += self;
    // The first call removes the handler during its own delivery; the second finds no subscriber,
    // so the count stays at 1.
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
}

} // namespace
