// A game scene with the ads kit as the game builds it: one object per format manager, created
// before the coordinator, on a quiet sandbox network whose banner outcomes and video endings
// never arrive by themselves, so the tests raise the SDK's events where they need them.
#pragma once
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/BannerManager.h"
#include "ads/InterstitialManager.h"
#include "ads/RewardedVideoManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/EventLog.h"
#include "support/TestWorld.h"

namespace smtest {

namespace Ads = Com::Brantwell::Plexa::Ads;

inline constexpr const char* kTestAppKey = "kit-test-app-key";

class AdsKitTest : public TestWorld {
protected:
    void SetUp() override {
        AdsSdk::Current().Configure(Network());
        AnalyticsSdk::Initialize();
        world().RegisterScene(0, "game", [] {
            GameObject::Create("InterstitialManager")->AddComponent<Ads::InterstitialManager>();
            GameObject::Create("BannerManager")->AddComponent<Ads::BannerManager>();
            GameObject::Create("RewardedVideoManager")->AddComponent<Ads::RewardedVideoManager>();
            GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>()->appKeyAndroid = kTestAppKey;
        });
        world().LoadSceneNow(0);
    }

    virtual AdsConfig Network() const {
        AdsConfig c;
        c.appKey = kTestAppKey;
        c.rewarded.loadLatency = 0.1f;
        c.interstitial.loadLatency = 0.1f;
        c.banner.loadLatency = 1e6f;
        c.videoSeconds = 1e6f;
        return c;
    }

    static Ads::AdsManager& ads() { return *Ads::AdsManager::Instance(); }
    static AdsSdk& sdk() { return AdsSdk::Current(); }

    // The kit's own lines, without the network's.
    std::vector<std::string> KitLines() const {
        std::vector<std::string> out;
        for (const auto& l : LogLines())
            for (const char* prefix : {"AdsManager", "InterstitialManager::", "BannerManager::",
                                       "RewardedVideoManager::", "IronSource.Agent", "OnApplicationPause"})
                if (l.rfind(prefix, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    std::size_t Count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : LogLines())
            n += l == line;
        return n;
    }
    void ClearLog() { Log::ClearCaptured(); }

    // Ad events as "Action AdType SdkName placement".
    static std::vector<std::string> AdEvents() {
        std::vector<std::string> out;
        for (const auto& e : EventLog::Current().RecordedOf("analytics"))
            if (e["event"] == "ad")
                out.push_back(e["action"].get<std::string>() + " " + e["adType"].get<std::string>() + " " +
                              e["adSdkName"].get<std::string>() + " " + e["placement"].get<std::string>());
        return out;
    }
    static void ClearAdEvents() { EventLog::Current().ClearRecorded(); }

    // Handlers on each of the SDK's events, rewarded video, interstitial then banner.
    static std::vector<std::size_t> HandlerCounts() {
        auto& s = AdsSdk::Current();
        return {s.onRewardedVideoAdOpenedEvent.Count(),
                s.onRewardedVideoAdClosedEvent.Count(),
                s.onRewardedVideoAvailabilityChangedEvent.Count(),
                s.onRewardedVideoAdStartedEvent.Count(),
                s.onRewardedVideoAdEndedEvent.Count(),
                s.onRewardedVideoAdRewardedEvent.Count(),
                s.onRewardedVideoAdShowFailedEvent.Count(),
                s.onRewardedVideoAdClickedEvent.Count(),
                s.onInterstitialAdReadyEvent.Count(),
                s.onInterstitialAdLoadFailedEvent.Count(),
                s.onInterstitialAdShowSucceededEvent.Count(),
                s.onInterstitialAdShowFailedEvent.Count(),
                s.onInterstitialAdClickedEvent.Count(),
                s.onInterstitialAdOpenedEvent.Count(),
                s.onInterstitialAdClosedEvent.Count(),
                s.onBannerAdLoadedEvent.Count(),
                s.onBannerAdLoadFailedEvent.Count(),
                s.onBannerAdClickedEvent.Count(),
                s.onBannerAdScreenPresentedEvent.Count(),
                s.onBannerAdScreenDismissedEvent.Count(),
                s.onBannerAdLeftApplicationEvent.Count()};
    }
    // The same counts, `rewarded`, `interstitial` and `banner` handlers on each event of a format.
    static std::vector<std::size_t> Expected(std::size_t rewarded, std::size_t interstitial,
                                             std::size_t banner) {
        std::vector<std::size_t> out(8, rewarded);
        out.insert(out.end(), 7, interstitial);
        out.insert(out.end(), 6, banner);
        return out;
    }
};

} // namespace smtest
