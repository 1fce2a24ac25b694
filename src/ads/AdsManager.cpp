/*
 * Routes ad requests from game code to the banner, interstitial and rewarded-video managers,
 * looking each one up at the moment of the call. Waking brings up the SDK, subscribes the managers
 * and then requests the first loads, in that order. The per-frame update runs a clock that opens
 * the gate for interstitials, and a reset closes it again. Engine calls on an unregistered
 * duplicate do nothing beyond the failed registration.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/BannerManager.h"
#include "ads/InterstitialManager.h"
#include "ads/RewardedVideoManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/base/Check.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"
#include "platform/time/Time.h"

namespace Com::Brantwell::Plexa::Ads {

engine::Ref<AdsManager> AdsManager::_instance;

namespace {

// The manager of a format, or none with one line naming the request that could not be served.
template <typename Manager>
Manager* Find(const char* request, const char* managerName) {
    // Looked up afresh for each request and never cached, so a manager that has since been
    // destroyed reads as none instead of leaving a stale pointer.
    Manager* m = Manager::Instance();
    SM_CHECK_SAY(m, std::string("AdsManager::") + request + " => no " + managerName);
    return m;
}

} // namespace

// ---- requests ----------------------------------------------------------------------------

void AdsManager::LoadBanner() {
    if (auto* m = Find<BannerManager>("LoadBanner", "BannerManager")) m->LoadBanner();
}

void AdsManager::DisplayBanner() {
    if (auto* m = Find<BannerManager>("DisplayBanner", "BannerManager")) m->DisplayBanner();
}

void AdsManager::HideBanner() {
    if (auto* m = Find<BannerManager>("HideBanner", "BannerManager")) m->HideBanner();
}

void AdsManager::DestroyBanner(bool reloadBanner) {
    if (auto* m = Find<BannerManager>("DestroyBanner", "BannerManager")) m->DestroyBanner(reloadBanner);
}

void AdsManager::ShowRewardedVideo(SuccessCallback CallbackSuccess) {
    if (auto* m = Find<RewardedVideoManager>("ShowRewardedVideo", "RewardedVideoManager"))
        m->ShowRewardedVideoButtonClicked(std::move(CallbackSuccess));
}

void AdsManager::LoadInterstitial() {
    if (auto* m = Find<InterstitialManager>("LoadInterstitial", "InterstitialManager"))
        m->LoadInterstitialButtonClicked();
}

void AdsManager::ShowInterstitial() {
    // A closed gate returns before the log line and the manager lookup. Showing does not close the
    // gate here; it stays open until ResetTimer runs.
    if (!canShowInterstitial) return;
    engine::Log::Line("AdsManager::ShowInterstitial called");
    if (auto* m = Find<InterstitialManager>("ShowInterstitial", "InterstitialManager"))
        m->ShowInterstitialButtonClicked();
}

void AdsManager::ResetTimer() {
    // Both fields must change together: with the gate left open Update would never advance the
    // clock, and with the old time kept the next Update would reopen the gate.
    currentTime = 0.f;
    canShowInterstitial = false;
}

// ---- engine calls ------------------------------------------------------------------------

void AdsManager::Awake() {
    if (!engine::RegisterSingleton(_instance, this)) return;
    engine::Log::Line("AdsManager::Awake => Awake called");
    engine::Log::Line("AdsManager => IronSource.Agent.getAdvertiserId : " +
                      engine::AdsSdk::GetAdvertiserId());
    engine::Log::Line("AdsManager => IronSource.Agent.validateIntegration");
    engine::AdsSdk::ValidateIntegration();
    engine::Log::Line("AdsManager => IronSource.Agent plugin version : " + engine::AdsSdk::PluginVersion());
    engine::Log::Line("AdsManager => IronSource.Agent.init");
    // The SDK is up before any manager subscribes to its events.
    engine::AdsSdk::Init(appKeyAndroid);
    if (auto* m = Find<InterstitialManager>("Awake", "InterstitialManager")) m->Register();
    if (auto* m = Find<BannerManager>("Awake", "BannerManager")) m->Register();
    if (auto* m = Find<RewardedVideoManager>("Awake", "RewardedVideoManager")) m->Register();
    // Requested after the managers have registered, so their handlers are in place for the load
    // results.
    LoadBanner();
    LoadInterstitial();
}

void AdsManager::Update() {
    // A duplicate lives until the end of its first frame; only the registered clock runs.
    if (!IsRegistered() || canShowInterstitial) return;
    currentTime += engine::Time::deltaTime();
    // With the default 45 s and frames of 0.5 s, the 90th update after a reset opens the gate.
    if (currentTime >= timeInterstitialShow) {
        engine::Log::Line("AdsManager::Update => CurrentTime >= timeInterstitialShow - true");
        canShowInterstitial = true;
    }
}

void AdsManager::OnDestroy() {
    if (!IsRegistered()) return;
    _instance = nullptr;
    // Uses Instance() rather than Find, so a manager destroyed earlier in teardown is skipped
    // without a log line; it has already removed its own handlers.
    if (auto* m = InterstitialManager::Instance()) m->UnRegister();
    if (auto* m = BannerManager::Instance()) m->UnRegister();
    if (auto* m = RewardedVideoManager::Instance()) m->UnRegister();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (!IsRegistered()) return;
    engine::Log::Line(std::string("OnApplicationPause ") + engine::Log::Bool(paused));
    engine::AdsSdk::OnApplicationPause(paused);
}

} // namespace Com::Brantwell::Plexa::Ads
