// Autoplay and the sandbox network's full-screen test ads: a video is closed only once its reward
// has come, so it pays; an interstitial after a short look.
#include "autoplay/GameAutoplay.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// Puts autoplay and the sandbox ads in one world and records the reward and close callbacks in a
// single list, so one comparison checks which events came and in what order. The tests only load,
// show and let time pass; the closing is left to autoplay.
class AutoplayAdsTest : public TestWorld {
protected:
    AutoplayAdsTest() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        AdsConfig config;
        config.appKey = "test-key";
        config.videoSeconds = 2.f;
        config.rewarded.loadLatency = 0.1f;
        config.interstitial.loadLatency = 0.1f;
        AdsSdk& sdk = AdsSdk::Current();
        sdk.Configure(config);
        AdsSdk::Init(config.appKey);
        sdk.onRewardedVideoAdRewardedEvent +=
            Delegate<AdPlacement>::From([this](AdPlacement) { seen.push_back("rewarded"); });
        sdk.onRewardedVideoAdClosedEvent += Delegate<>::From([this] { seen.push_back("closed"); });
        sdk.onInterstitialAdClosedEvent += Delegate<>::From([this] { seen.push_back("closed"); });
        autoplay = GameAutoplay::Launch(world());
    }
    std::vector<std::string> seen;
    GameAutoplay* autoplay = nullptr;
};

TEST_F(AutoplayAdsTest, AVideoIsClosedOnlyOnceItsRewardHasCome) {
    StepSeconds(0.3f);
    ASSERT_TRUE(AdsSdk::IsRewardedVideoAvailable());
    AdsSdk::ShowRewardedVideo();
    // The video lasts 2 s: 1.8 s in, nothing may have come yet, and at 2.3 s both events must be
    // there.
    StepSeconds(1.8f);
    EXPECT_TRUE(seen.empty()); // the countdown runs
    StepSeconds(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_EQ(GameObject::Find("AdCloseButton"), nullptr);
}

TEST_F(AutoplayAdsTest, AnInterstitialIsClosedAfterAShortLook) {
    AdsSdk::LoadInterstitial();
    StepSeconds(0.3f);
    ASSERT_TRUE(AdsSdk::IsInterstitialReady());
    AdsSdk::ShowInterstitial();
    // Brackets the closing moment: 0.2 s before autoplay's own show time nothing has happened, 0.2
    // s after it the ad is closed. Reading the field keeps this valid if the time changes.
    StepSeconds(autoplay->interstitialShowTime - 0.2f);
    EXPECT_TRUE(seen.empty());
    StepSeconds(0.4f);
    EXPECT_EQ(seen, std::vector<std::string>{"closed"});
}

} // namespace
} // namespace smtest
