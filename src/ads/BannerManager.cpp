/*
 * Runs the banner from SDK events: LoadBanner sends a request, and the loaded event leads straight
 * to DisplayBanner, which reports the show and displays it. Register and UnRegister walk one table
 * of handlers, so what is added and what is removed cannot drift apart. No banner state is kept
 * here, so each call goes to the SDK whatever came before it.
 */
#include "ads/BannerManager.h"

#include <string>

#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/log/Log.h"

namespace Com::Brantwell::Plexa::Ads {

using engine::AdAction;
using engine::AdType;
using engine::AnalyticsSdk;
using engine::Log;

// Builds every binding anew from this object and a member function, which is what lets the removal
// pass match the handlers added earlier. A new handler needs only a line here. The template is
// defined in this source file, so the code that instantiates it, Register and UnRegister, has to
// stay here too.
template <typename Op>
void BannerManager::ForEachSubscription(Op op) {
    using Self = BannerManager;
    using engine::Delegate;
    auto& sdk = engine::AdsSdk::Current();
    op(sdk.onBannerAdLoadedEvent, Delegate<>::Bind<Self, &Self::BannerAdLoadedEvent>(this));
    op(sdk.onBannerAdLoadFailedEvent,
       Delegate<engine::AdError>::Bind<Self, &Self::BannerAdLoadFailedEvent>(this));
    op(sdk.onBannerAdClickedEvent, Delegate<>::Bind<Self, &Self::BannerAdClickedEvent>(this));
    op(sdk.onBannerAdScreenPresentedEvent, Delegate<>::Bind<Self, &Self::BannerAdScreenPresentedEvent>(this));
    op(sdk.onBannerAdScreenDismissedEvent, Delegate<>::Bind<Self, &Self::BannerAdScreenDismissedEvent>(this));
    op(sdk.onBannerAdLeftApplicationEvent, Delegate<>::Bind<Self, &Self::BannerAdLeftApplicationEvent>(this));
}

void BannerManager::Register() { AddHandlers("BannerManager"); }

void BannerManager::UnRegister() { RemoveHandlers("BannerManager"); }

void BannerManager::LoadBanner() {
    engine::AdsSdk::LoadBanner(engine::AdBannerSize::Banner, engine::AdBannerPosition::Bottom);
}

// Each call reports a show, so displaying a banner again after hiding it counts a second one.
void BannerManager::DisplayBanner() {
    AnalyticsSdk::NewAdEvent(AdAction::Show, AdType::Banner, "IronSource", "default");
    engine::AdsSdk::DisplayBanner();
}

// The hiding is not remembered: a banner that finishes loading afterwards displays itself.
void BannerManager::HideBanner() { engine::AdsSdk::HideBanner(); }

void BannerManager::DestroyBanner(bool reloadBanner) {
    engine::AdsSdk::DestroyBanner();
    // The reload ends in the loaded event, so a banner that was hidden before comes back visible
    // once the new one has loaded.
    if (reloadBanner) LoadBanner();
}

// ---- SDK event handlers ------------------------------------------------------------------

// The SDK's events pass their records by value, and a member binding must match them exactly.
// NOLINTBEGIN(performance-unnecessary-value-param)

void BannerManager::BannerAdLoadedEvent() {
    Log::Line("BannerManager::BannerAdLoadedEvent");
    // Reported as a request, not as loaded: that is what the game's banner figures count.
    AnalyticsSdk::NewAdEvent(AdAction::Request, AdType::Banner, "IronSource", "default");
    DisplayBanner();
}

void BannerManager::BannerAdLoadFailedEvent(engine::AdError error) {
    Log::Line("BannerManager::BannerAdLoadFailedEvent, code: " + std::to_string(error.code) +
              ", description : " + error.description);
}

void BannerManager::BannerAdClickedEvent() {
    AnalyticsSdk::NewAdEvent(AdAction::Clicked, AdType::Banner, "IronSource", "default");
    Log::Line("BannerManager::BannerAdClickedEvent");
}

void BannerManager::BannerAdScreenPresentedEvent() {
    Log::Line("BannerManager::BannerAdScreenPresentedEvent");
}

void BannerManager::BannerAdScreenDismissedEvent() {
    Log::Line("BannerManager::BannerAdScreenDismissedEvent");
}

void BannerManager::BannerAdLeftApplicationEvent() {
    Log::Line("BannerManager::BannerAdLeftApplicationEvent");
}

// NOLINTEND(performance-unnecessary-value-param)

} // namespace Com::Brantwell::Plexa::Ads
