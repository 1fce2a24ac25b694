// A stand-in for the sandbox ad network while its implementation is not in the build: the
// calls change the state a test can read through the SDK's header, and no event is ever raised
// by the stand-in itself (the tests raise them). As on the real network, a shown ad stays on
// screen until its overlay is closed, which these tests never do, and no second video is
// available meanwhile. To be removed once the real network links.
#include <string>

#include "platform/ads_sdk/AdsSdk.h"

namespace engine {

struct AdsSdk::State {
    bool initialized = false;
    bool paused = false;
    bool bannerVisible = false;
    bool fullScreen = false;
    bool interstitialReady = false;
};

AdsSdk::AdsSdk() : s_(std::make_unique<State>()) {}
AdsSdk::~AdsSdk() = default;

void AdsSdk::Configure(const AdsConfig& config) {
    config_ = config;
}

std::string AdsSdk::GetAdvertiserId() {
    return "sandbox-advertiser";
}
void AdsSdk::ValidateIntegration() {}
std::string AdsSdk::PluginVersion() {
    return "sandbox";
}
void AdsSdk::Init(const std::string& appKey) {
    Current().s_->initialized = !appKey.empty();
}
void AdsSdk::OnApplicationPause(bool paused) {
    Current().s_->paused = paused;
}

bool AdsSdk::IsRewardedVideoAvailable() {
    auto& sdk = Current();
    return sdk.s_->initialized && !sdk.s_->fullScreen && sdk.config_.rewarded.fillRate > 0.f;
}
void AdsSdk::ShowRewardedVideo() {
    Current().s_->fullScreen = true;
}

void AdsSdk::LoadInterstitial() {
    auto& sdk = Current();
    sdk.s_->interstitialReady = sdk.s_->initialized && sdk.config_.interstitial.fillRate > 0.f;
}
bool AdsSdk::IsInterstitialReady() {
    return Current().s_->interstitialReady;
}
void AdsSdk::ShowInterstitial() {
    auto& sdk = Current();
    if (!sdk.s_->interstitialReady) return;
    sdk.s_->interstitialReady = false;
    sdk.s_->fullScreen = true;
}

void AdsSdk::LoadBanner(AdBannerSize, AdBannerPosition) {}
void AdsSdk::DisplayBanner() {
    Current().s_->bannerVisible = true;
}
void AdsSdk::HideBanner() {
    Current().s_->bannerVisible = false;
}
void AdsSdk::DestroyBanner() {
    Current().s_->bannerVisible = false;
}

bool AdsSdk::initialized() const {
    return s_->initialized;
}
bool AdsSdk::paused() const {
    return s_->paused;
}
bool AdsSdk::bannerVisible() const {
    return s_->bannerVisible;
}
bool AdsSdk::fullScreenAdShowing() const {
    return s_->fullScreen;
}
float AdsSdk::BannerHeightPixels(int screenWidth) {
    return 50.f * static_cast<float>(screenWidth) / 360.f;
}

void AdsSdk::DeliverEvents() {}
int AdsSdk::Order() const {
    return 0;
}

} // namespace engine
