// Rewarded videos: one verdict per request in every order of the SDK's events, the handlers'
// lines and ad events, and the reward's restart of the interstitial pacing clock.
#include <map>
#include <ostream>

#include "AdsKitFixture.h"

namespace smtest {
namespace {

const AdPlacement kPlacement{"DefaultRewardedVideo", "Coins", 3};

class RewardedVideoTest : public AdsKitTest {
protected:
    // Records the verdicts each named request receives, as "T" and "F".
    Ads::SuccessCallback Recorder(const std::string& name) {
        return [this, name](bool success) { verdicts[name] += success ? "T" : "F"; };
    }
    // A request once the network has a video for it (one per test: the tests never close the
    // network's own overlay, so it has no second video).
    void Request(const std::string& name) {
        for (int i = 0; i < 120 && !AdsSdk::IsRewardedVideoAvailable(); ++i)
            Step(1);
        ASSERT_TRUE(AdsSdk::IsRewardedVideoAvailable());
        ads().ShowRewardedVideo(Recorder(name));
    }
    static void Rewarded() { AdsSdk::Current().onRewardedVideoAdRewardedEvent.Invoke(kPlacement); }
    static void Closed() { AdsSdk::Current().onRewardedVideoAdClosedEvent.Invoke(); }
    static void ShowFailed() { AdsSdk::Current().onRewardedVideoAdShowFailedEvent.Invoke({509, "no fill"}); }

    std::map<std::string, std::string> verdicts;
};

struct VerdictCase {
    const char* name;
    const char* script; // A: a request once a video is there; b: a request at once; r: rewarded;
                        // c: closed; f: show failed
    std::map<std::string, std::string> verdicts;
    friend std::ostream& operator<<(std::ostream& os, const VerdictCase& c) { return os << c.name; }
};

class VerdictOrderTest : public RewardedVideoTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictOrderTest, EachRequestHearsAtMostOneVerdict) {
    for (const char* s = GetParam().script; *s; ++s) {
        switch (*s) {
        case 'A':
            Request("A");
            break;
        case 'b':
            ads().ShowRewardedVideo(Recorder("B"));
            break;
        case 'r':
            Rewarded();
            break;
        case 'c':
            Closed();
            break;
        case 'f':
            ShowFailed();
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(verdicts, GetParam().verdicts);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, VerdictOrderTest,
    ::testing::Values(VerdictCase{"RewardThenClose", "A r c", {{"A", "T"}}},
                      VerdictCase{"ClosedEarly", "A c", {{"A", "F"}}},
                      VerdictCase{"CloseThenReward", "A c r", {{"A", "F"}}},
                      VerdictCase{"ShowFailure", "A f c", {{"A", "F"}}},
                      // The second finds no video while the first is on screen: the first keeps its verdict.
                      VerdictCase{"TwoRequestsInARow", "A b r c", {{"A", "T"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideoTest, ACallbackStoredFromInsideTheCallbackWaitsForTheNextVerdict) {
    Request("A");
    auto record = Recorder("A");
    auto* manager = Ads::RewardedVideoManager::Instance();
    // What a new request made from inside the callback leaves behind.
    manager->callback = [this, record, manager](bool success) {
        record(success);
        manager->callback = Recorder("B");
    };
    Rewarded();
    Closed();
    EXPECT_EQ(verdicts, (std::map<std::string, std::string>{{"A", "T"}, {"B", "F"}}));
}

TEST_F(RewardedVideoTest, EveryHandlerLogsItsLineAndReportsItsAdEvent) {
    ClearLog();
    ClearAdEvents();
    auto& s = sdk();
    s.onRewardedVideoAdOpenedEvent.Invoke();
    s.onRewardedVideoAdClosedEvent.Invoke();
    s.onRewardedVideoAvailabilityChangedEvent.Invoke(true);
    s.onRewardedVideoAvailabilityChangedEvent.Invoke(false);
    s.onRewardedVideoAdStartedEvent.Invoke();
    s.onRewardedVideoAdEndedEvent.Invoke();
    s.onRewardedVideoAdRewardedEvent.Invoke(kPlacement);
    s.onRewardedVideoAdShowFailedEvent.Invoke({509, "no fill"});
    s.onRewardedVideoAdClickedEvent.Invoke({"Victory", "Gems", 7});
    EXPECT_EQ(KitLines(),
              (std::vector<std::string>{
                  "RewardedVideoManager::RewardedVideoAdOpenedEvent",
                  "RewardedVideoManager::RewardedVideoAdClosedEvent",
                  "RewardedVideoManager::RewardedVideoAvailabilityChangedEvent, value = True",
                  "RewardedVideoManager::RewardedVideoAvailabilityChangedEvent, value = False",
                  "RewardedVideoManager::RewardedVideoAdStartedEvent",
                  "RewardedVideoManager::RewardedVideoAdEndedEvent",
                  "RewardedVideoManager::RewardedVideoAdRewardedEvent, amount = 3 name = Coins",
                  "RewardedVideoManager::RewardedVideoAdShowFailedEvent, code : 509, description : no fill",
                  "RewardedVideoManager::RewardedVideoAdClickedEvent, name = Gems",
              }));
    // A reward goes out as a click; a show failure carries its description as the placement.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Clicked RewardedVideo IronSource DefaultRewardedVideo",
                                                    "FailedShow RewardedVideo IronSource no fill",
                                                    "Clicked RewardedVideo IronSource Victory"}));
}

TEST_F(RewardedVideoTest, TheVerdictComesAfterTheAdEventAndBeforeTheClockResetAndTheLine) {
    ads().canShowInterstitial = true;
    Request("A");
    Ads::RewardedVideoManager::Instance()->callback = [this](bool) {
        EXPECT_EQ(AdEvents().back(), "Clicked RewardedVideo IronSource DefaultRewardedVideo");
        EXPECT_TRUE(ads().canShowInterstitial);
        EXPECT_TRUE(LogLinesWith("RewardedVideoAdRewardedEvent").empty());
    };
    Rewarded();
    EXPECT_FALSE(ads().canShowInterstitial);
    EXPECT_EQ(LogLinesWith("RewardedVideoAdRewardedEvent").size(), 1u);
}

TEST_F(RewardedVideoTest, ARewardWithNobodyWaitingStillClosesThePacingGateForAWholeInterval) {
    Step(90, 0.5f);
    ASSERT_TRUE(ads().canShowInterstitial);
    Rewarded();
    EXPECT_FALSE(ads().canShowInterstitial);
    EXPECT_EQ(ads().currentTime, 0.f);
    Step(89, 0.5f);
    EXPECT_FALSE(ads().canShowInterstitial);
    Step(1, 0.5f);
    EXPECT_TRUE(ads().canShowInterstitial);
}

// A network that never fills a rewarded video.
class NoVideoTest : public RewardedVideoTest {
protected:
    AdsConfig Network() const override {
        AdsConfig c = RewardedVideoTest::Network();
        c.rewarded.fillRate = 0.f;
        return c;
    }
};

TEST_F(NoVideoTest, ARequestWithoutAVideoIsNeverCalledBackAndLeavesAnEarlierOneWaiting) {
    // As if an earlier request's video were still on screen.
    Ads::RewardedVideoManager::Instance()->callback = Recorder("A");
    ClearLog();
    ClearAdEvents();
    ads().ShowRewardedVideo(Recorder("B"));
    EXPECT_EQ(KitLines(), (std::vector<std::string>{"RewardedVideoManager::ShowRewardedVideoButtonClicked",
                                                    "IronSource.Agent.isRewardedVideoAvailable - False"}));
    EXPECT_TRUE(AdEvents().empty());
    EXPECT_FALSE(sdk().fullScreenAdShowing());
    Rewarded();
    Closed();
    EXPECT_EQ(verdicts, (std::map<std::string, std::string>{{"A", "T"}}));
}

} // namespace
} // namespace smtest
