// The coordinator: start-up, duplicates, scene reloads, the pacing clock and pause forwarding.
#include <ostream>

#include "AdsKitFixture.h"

namespace smtest {
namespace {

using AdsManagerTest = AdsKitTest;

// The exact order of a start: SDK first, then the formats. The interstitial load appears twice,
// once right after that format registers and again after the last format has registered.
// Identifier and version are asked from the SDK, so the list follows whatever it reports.
std::vector<std::string> StartUpLines() {
    return {"AdsManager::Awake => Awake called",
            "AdsManager => IronSource.Agent.getAdvertiserId : " + AdsSdk::GetAdvertiserId(),
            "AdsManager => IronSource.Agent.validateIntegration",
            "AdsManager => IronSource.Agent plugin version : " + AdsSdk::PluginVersion(),
            "AdsManager => IronSource.Agent.init",
            "InterstitialManager::Register called",
            "InterstitialManager::LoadInterstitialButtonClicked",
            "BannerManager::Register called",
            "RewardedVideoManager::Register called",
            "InterstitialManager::LoadInterstitialButtonClicked"};
}

TEST_F(AdsManagerTest, StartUpInitialisesTheSdkThenSubscribesEveryHandlerOnceAndLoads) {
    EXPECT_EQ(KitLines(), StartUpLines());
    EXPECT_TRUE(sdk().initialized());
    // One handler on each of the 21 events: 8 rewarded, 7 interstitial and 6 banner. A doubled
    // subscription would show as 2.
    EXPECT_EQ(HandlerCounts(), Expected(1, 1, 1));
    // No frame has been stepped since the scene was loaded, so the clock must still read exactly
    // zero.
    EXPECT_EQ(ads().currentTime, 0.f);
    EXPECT_FALSE(ads().canShowInterstitial);
}

// Instances are noted first, so the test can tell that the originals survived and not merely that
// one of each is left.
TEST_F(AdsManagerTest, EveryDuplicateDestroysItsOwnObjectWithoutInitialisingAnything) {
    auto* coordinator = Ads::AdsManager::Instance();
    auto* interstitial = Ads::InterstitialManager::Instance();
    auto* banner = Ads::BannerManager::Instance();
    auto* rewarded = Ads::RewardedVideoManager::Instance();
    // Drops the originals' start-up lines; whatever the kit logs from here on would come from the
    // duplicates or a running clock.
    ClearLog();
    GameObject::Create("InterstitialManager 2")->AddComponent<Ads::InterstitialManager>();
    GameObject::Create("BannerManager 2")->AddComponent<Ads::BannerManager>();
    GameObject::Create("RewardedVideoManager 2")->AddComponent<Ads::RewardedVideoManager>();
    GameObject::Create("AdsManager 2")->AddComponent<Ads::AdsManager>()->timeInterstitialShow = 0.f;
    Step(1);

    EXPECT_EQ(world().FindObjectsOfType<Ads::AdsManager>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Ads::InterstitialManager>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Ads::BannerManager>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Ads::RewardedVideoManager>().size(), 1u);
    EXPECT_EQ(Ads::AdsManager::Instance(), coordinator);
    EXPECT_EQ(Ads::InterstitialManager::Instance(), interstitial);
    EXPECT_EQ(Ads::BannerManager::Instance(), banner);
    EXPECT_EQ(Ads::RewardedVideoManager::Instance(), rewarded);
    // The duplicate lived one frame with an interval of 0: its clock must not have run either.
    EXPECT_TRUE(KitLines().empty());
    // Unchanged counts show that a leaving duplicate neither added handlers nor removed those of
    // the original.
    EXPECT_EQ(HandlerCounts(), Expected(1, 1, 1));
}

TEST_F(AdsManagerTest, AReloadUnsubscribesTheOldManagersAndStartsAgainFromZero) {
    Step(10, 0.5f);
    // Ten frames of 0.5 s make 5 s. Asserting it first gives the later zero a meaning: the clock
    // had really moved before the reload.
    ASSERT_EQ(ads().currentTime, 5.f);
    ClearLog();
    world().LoadScene(0);
    Step(1);

    // The old managers must let go before the new ones subscribe, so the three removal lines come
    // ahead of the whole start-up list.
    std::vector<std::string> expected{"InterstitialManager::UnRegister called",
                                      "BannerManager::UnRegister called",
                                      "RewardedVideoManager::UnRegister called"};
    for (auto& l : StartUpLines())
        expected.push_back(l);
    EXPECT_EQ(KitLines(), expected);
    EXPECT_EQ(HandlerCounts(), Expected(1, 1, 1));
    EXPECT_EQ(ads().currentTime, 0.f);
    // Only the new manager hears the SDK (an old handler left behind would run on freed memory).
    ClearLog();
    // Raised by hand, the event should produce one line; a second would mean that two managers are
    // listening.
    sdk().onInterstitialAdReadyEvent.Invoke();
    EXPECT_EQ(KitLines(), std::vector<std::string>{"InterstitialManager::InterstitialAdReadyEvent"});
}

// Takes the kit apart in two stages: first one format manager alone, then the coordinator, which
// is expected to make the remaining formats unsubscribe.
TEST_F(AdsManagerTest, AManagerDestroyedOnItsOwnTakesItsHandlersAlong) {
    ClearLog();
    Destroy(Ads::InterstitialManager::Instance()->gameObject());
    Step(1);
    sdk().onInterstitialAdClosedEvent.Invoke();
    // The closed event was raised after the destruction, yet the removal line stands alone, so no
    // handler answered it.
    EXPECT_EQ(KitLines(), std::vector<std::string>{"InterstitialManager::UnRegister called"});
    EXPECT_EQ(HandlerCounts(), Expected(1, 0, 1));

    ClearLog();
    ads().LoadInterstitial();
    // Opened by hand because a closed gate returns without logging, and the line about the absent
    // manager would never be reached.
    ads().canShowInterstitial = true;
    ads().ShowInterstitial();
    EXPECT_EQ(KitLines(),
              (std::vector<std::string>{"AdsManager::LoadInterstitial => no InterstitialManager",
                                        "AdsManager::ShowInterstitial called",
                                        "AdsManager::ShowInterstitial => no InterstitialManager"}));

    ClearLog();
    Destroy(ads().gameObject());
    Step(1);
    // The interstitial line is missing here because that manager had already unsubscribed in the
    // first stage.
    EXPECT_EQ(KitLines(), (std::vector<std::string>{"BannerManager::UnRegister called",
                                                    "RewardedVideoManager::UnRegister called"}));
    EXPECT_EQ(HandlerCounts(), Expected(0, 0, 0));
    EXPECT_EQ(Ads::AdsManager::Instance(), nullptr);
}

// `framesToOpen` is the interval divided by the frame time, but at least 1, because the gate opens
// during a frame even when the interval is 0.
struct PacingCase {
    const char* name;
    float interval;
    float dt;
    int framesToOpen;
    friend std::ostream& operator<<(std::ostream& os, const PacingCase& c) { return os << c.name; }
};

class PacingTest : public AdsKitTest, public ::testing::WithParamInterface<PacingCase> {};

// The frame times are exact binary fractions, so the sums carry no rounding error and can be
// compared for equality. With 1.5 s and 0.25 s, five frames give 1.25 and a closed gate, and the
// sixth gives 1.5 and opens it.
TEST_P(PacingTest, TheGateOpensOnTheFrameTheSumReachesTheIntervalThenTheClockStops) {
    const PacingCase& c = GetParam();
    const std::string opened = "AdsManager::Update => CurrentTime >= timeInterstitialShow - true";
    ads().timeInterstitialShow = c.interval;
    // The second round repeats everything after a reset, proving that the clock starts from zero
    // again and the gate can reopen.
    for (int reset = 1; reset <= 2; ++reset) {
        Step(c.framesToOpen - 1, c.dt);
        EXPECT_FALSE(ads().canShowInterstitial);
        EXPECT_EQ(ads().currentTime, static_cast<float>(c.framesToOpen - 1) * c.dt);
        ClearLog();
        ads().ShowInterstitial(); // closed gate: ignored without a word
        EXPECT_TRUE(KitLines().empty());
        // Checked in the first round alone, before any ad has been shown; that round ends by
        // showing one.
        if (reset == 1) {
            EXPECT_FALSE(sdk().fullScreenAdShowing());
        }

        Step(1, c.dt);
        EXPECT_TRUE(ads().canShowInterstitial);
        const float openedAt = static_cast<float>(c.framesToOpen) * c.dt;
        EXPECT_EQ(ads().currentTime, openedAt);
        // That is 200 frames at 0.5 s or 400 at 0.25 s. The clock must stay at its opening value
        // throughout.
        Step(static_cast<int>(100.f / c.dt), c.dt); // 100 s later
        EXPECT_TRUE(ads().canShowInterstitial);
        EXPECT_EQ(ads().currentTime, openedAt);
        // The log was cleared just before the opening frame, so one match means the line is
        // written on opening and not repeated on later frames.
        EXPECT_EQ(Count(opened), 1u);

        ClearLog();
        ads().ShowInterstitial();
        EXPECT_EQ(KitLines(),
                  (std::vector<std::string>{"AdsManager::ShowInterstitial called",
                                            "InterstitialManager::ShowInterstitialButtonClicked"}))
            << "after reset " << reset;
        // Takes effect at once: gate and clock are checked with no frame in between.
        ads().ResetTimer();
        EXPECT_FALSE(ads().canShowInterstitial);
        EXPECT_EQ(ads().currentTime, 0.f);
        sdk().onInterstitialAdClosedEvent.Invoke(); // the shown one goes; its reload resets too
    }
}

// 45 / 0.5 gives 90 frames and 1.5 / 0.25 gives 6, while the zero interval uses the minimum of 1.
INSTANTIATE_TEST_SUITE_P(Intervals, PacingTest,
                         ::testing::Values(PacingCase{"default", 45.f, 0.5f, 90},
                                           PacingCase{"short", 1.5f, 0.25f, 6},
                                           PacingCase{"zero", 0.f, 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The SDK's own state is read after each call, since the log lines alone wouldn't show that the
// pause was forwarded.
TEST_F(AdsManagerTest, PauseAndResumeAreLoggedAndReachTheSdk) {
    ClearLog();
    world().ApplicationPause(true);
    EXPECT_TRUE(sdk().paused());
    world().ApplicationPause(false);
    EXPECT_FALSE(sdk().paused());
    EXPECT_EQ(KitLines(), (std::vector<std::string>{"OnApplicationPause True", "OnApplicationPause False"}));
}

} // namespace
} // namespace smtest
