// Interstitials: the handlers' lines and ad events, the reload after a close and after every
// load failure (each a pacing reset), no reload after a show failure, and showing when ready.
#include <functional>
#include <ostream>

#include "AdsKitFixture.h"

namespace smtest {
namespace {

using InterstitialTest = AdsKitTest;

// Seven events give nine lines, because the load failure and the close each start a reload, which
// logs its own line right after the handler's. The show failure has no such line after it.
TEST_F(InterstitialTest, EveryHandlerLogsItsLineAndReportsItsAdEvent) {
    ClearLog();
    ClearAdEvents();
    auto& s = sdk();
    s.onInterstitialAdReadyEvent.Invoke();
    s.onInterstitialAdLoadFailedEvent.Invoke({509, "no fill"});
    s.onInterstitialAdShowSucceededEvent.Invoke();
    s.onInterstitialAdShowFailedEvent.Invoke({520, "show failed"});
    s.onInterstitialAdClickedEvent.Invoke();
    s.onInterstitialAdOpenedEvent.Invoke();
    s.onInterstitialAdClosedEvent.Invoke();
    EXPECT_EQ(
        KitLines(),
        (std::vector<std::string>{
            "InterstitialManager::InterstitialAdReadyEvent",
            "InterstitialManager::InterstitialAdLoadFailedEvent, code: 509, description : no fill",
            "InterstitialManager::LoadInterstitialButtonClicked",
            "InterstitialManager::InterstitialAdShowSucceededEvent",
            "InterstitialManager::InterstitialAdShowFailedEvent, code :  520, description : show failed",
            "InterstitialManager::InterstitialAdClickedEvent",
            "InterstitialManager::InterstitialAdOpenedEvent",
            "InterstitialManager::InterstitialAdClosedEvent",
            "InterstitialManager::LoadInterstitialButtonClicked",
        }));
    // Only show success, show failure and click reach the ad events. Ready, load failure, opened
    // and closed appear in the log alone.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Show Interstitial IronSource default",
                                                    "FailedShow Interstitial IronSource default",
                                                    "Clicked Interstitial IronSource default"}));
}

// One event to raise, how often to raise it, and whether each raise should reload. The name also
// becomes the test's suffix, so it must be unique and hold only letters, digits and underscores.
struct ReloadCase {
    const char* name;
    std::function<void()> event;
    int times;
    bool reloads;
    // Without this, GoogleTest would describe a failing case by its raw bytes, since the struct
    // holds a std::function.
    friend std::ostream& operator<<(std::ostream& os, const ReloadCase& c) { return os << c.name; }
};

class ReloadTest : public AdsKitTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, ReloadsRestartThePacingAndAShowFailureLeavesTheGateOpen) {
    const ReloadCase& c = GetParam();
    // With a one-second interval, four steps of 0.25 s open the gate. A quarter is exact in
    // binary, so the clock can be compared with 1 by plain equality.
    ads().timeInterstitialShow = 1.f;
    for (int i = 1; i <= c.times; ++i) {
        // Each round needs the full second again: after a reload the clock stands at 0, so the
        // three load failures show that every one restarts it, not just the first.
        Step(4, 0.25f);
        ASSERT_TRUE(ads().canShowInterstitial);
        // Cleared in each round so that the count below belongs to this event alone and stays at 1
        // instead of growing to 3.
        ClearLog();
        c.event();
        EXPECT_EQ(ads().canShowInterstitial, !c.reloads) << "event " << i;
        EXPECT_EQ(ads().currentTime, c.reloads ? 0.f : 1.f) << "event " << i;
        EXPECT_EQ(Count("InterstitialManager::LoadInterstitialButtonClicked"), c.reloads ? 1u : 0u)
            << "event " << i;
    }
}

// The cases are built before any fixture exists, so the lambdas look up the current SDK when they
// run instead of capturing one.
INSTANTIATE_TEST_SUITE_P(
    Events, ReloadTest,
    ::testing::Values(
        ReloadCase{"Closed", [] { AdsSdk::Current().onInterstitialAdClosedEvent.Invoke(); }, 1, true},
        ReloadCase{"ThreeLoadFailures",
                   [] {
                       AdsSdk::Current().onInterstitialAdLoadFailedEvent.Invoke({509, "no fill"});
                   },
                   3, true},
        ReloadCase{"ShowFailure",
                   [] {
                       AdsSdk::Current().onInterstitialAdShowFailedEvent.Invoke({520, "x"});
                   },
                   1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, AnOpenGateShowsTheReadyOneAndTheClockWaitsForItsClosing) {
    ads().timeInterstitialShow = 1.f;
    Step(4, 0.25f);
    ASSERT_TRUE(ads().canShowInterstitial);
    // The show below does nothing unless an interstitial is ready, so this is checked first to
    // tell a missing ad from a pacing fault.
    ASSERT_TRUE(AdsSdk::IsInterstitialReady());
    ads().ShowInterstitial();
    EXPECT_TRUE(sdk().fullScreenAdShowing());
    // Showing uses up the ready ad but leaves the gate open and the clock at 1. Only the closing,
    // raised by hand here, resets both.
    EXPECT_TRUE(ads().canShowInterstitial);
    EXPECT_EQ(ads().currentTime, 1.f);
    sdk().onInterstitialAdClosedEvent.Invoke();
    EXPECT_FALSE(ads().canShowInterstitial);
    EXPECT_EQ(ads().currentTime, 0.f);
}

} // namespace
} // namespace smtest
