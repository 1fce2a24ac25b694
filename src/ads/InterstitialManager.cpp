/*
 * Keeps a cycle of interstitial loads going: Register starts it, and the load-failed and closed
 * handlers continue it through LoadInterstitialButtonClicked. That method is also where the
 * coordinator's clock is set back, so every path that loads also closes the gate. Showing is a
 * separate path that asks the SDK for readiness at the moment of the call, and its outcome comes
 * back through the show events.
 */
#include "ads/InterstitialManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/log/Log.h"

namespace Com::Brantwell::Plexa::Ads {

using engine::AdAction;
using engine::AdType;
using engine::AnalyticsSdk;
using engine::Log;

// One table serves both adding and removing, so a handler listed here is also unsubscribed.
template <typename Op>
void InterstitialManager::ForEachSubscription(Op op) {
    using Self = InterstitialManager;
    using engine::Delegate;
    auto& sdk = engine::AdsSdk::Current();
    op(sdk.onInterstitialAdReadyEvent, Delegate<>::Bind<Self, &Self::InterstitialAdReadyEvent>(this));
    op(sdk.onInterstitialAdLoadFailedEvent,
       Delegate<engine::AdError>::Bind<Self, &Self::InterstitialAdLoadFailedEvent>(this));
    op(sdk.onInterstitialAdShowSucceededEvent,
       Delegate<>::Bind<Self, &Self::InterstitialAdShowSucceededEvent>(this));
    op(sdk.onInterstitialAdShowFailedEvent,
       Delegate<engine::AdError>::Bind<Self, &Self::InterstitialAdShowFailedEvent>(this));
    op(sdk.onInterstitialAdClickedEvent, Delegate<>::Bind<Self, &Self::InterstitialAdClickedEvent>(this));
    op(sdk.onInterstitialAdOpenedEvent, Delegate<>::Bind<Self, &Self::InterstitialAdOpenedEvent>(this));
    op(sdk.onInterstitialAdClosedEvent, Delegate<>::Bind<Self, &Self::InterstitialAdClosedEvent>(this));
}

void InterstitialManager::Register() {
    AddHandlers("InterstitialManager");
    // The handlers go in first, so that the ready or failed event of this load finds them.
    LoadInterstitialButtonClicked();
}

void InterstitialManager::UnRegister() { RemoveHandlers("InterstitialManager"); }

void InterstitialManager::LoadInterstitialButtonClicked() {
    Log::Line("InterstitialManager::LoadInterstitialButtonClicked");
    engine::AdsSdk::LoadInterstitial();
    // Without a coordinator the load is still requested; there is just no clock to reset.
    if (auto* ads = AdsManager::Instance()) ads->ResetTimer();
}

// The pacing gate is checked in the coordinator, not here, so a direct call would bypass it.
void InterstitialManager::ShowInterstitialButtonClicked() {
    Log::Line("InterstitialManager::ShowInterstitialButtonClicked");
    // Nothing ready: the gate stays open and a later request shows the next one that loads.
    if (engine::AdsSdk::IsInterstitialReady()) engine::AdsSdk::ShowInterstitial();
}

// ---- SDK event handlers ------------------------------------------------------------------

// The SDK's events pass their records by value, and a member binding must match them exactly.
// NOLINTBEGIN(performance-unnecessary-value-param)

void InterstitialManager::InterstitialAdReadyEvent() {
    Log::Line("InterstitialManager::InterstitialAdReadyEvent");
}

void InterstitialManager::InterstitialAdLoadFailedEvent(engine::AdError error) {
    Log::Line("InterstitialManager::InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
              ", description : " + error.description);
    // The clock restarts too: a failure 40 s into a 45 s wait puts it back to 0, and the gate
    // needs another full 45 s.
    LoadInterstitialButtonClicked();
}

void InterstitialManager::InterstitialAdShowSucceededEvent() {
    // The show is counted on the SDK's confirmation, not when it is requested, so a failed show is
    // reported only as FailedShow.
    AnalyticsSdk::NewAdEvent(AdAction::Show, AdType::Interstitial, "IronSource", "default");
    Log::Line("InterstitialManager::InterstitialAdShowSucceededEvent");
}

// The clock is left alone, so a gate that was open stays open and a later request can try again.
void InterstitialManager::InterstitialAdShowFailedEvent(engine::AdError error) {
    AnalyticsSdk::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, "IronSource", "default");
    Log::Line("InterstitialManager::InterstitialAdShowFailedEvent, code :  " + std::to_string(error.code) +
              ", description : " + error.description);
}

void InterstitialManager::InterstitialAdClickedEvent() {
    AnalyticsSdk::NewAdEvent(AdAction::Clicked, AdType::Interstitial, "IronSource", "default");
    Log::Line("InterstitialManager::InterstitialAdClickedEvent");
}

void InterstitialManager::InterstitialAdOpenedEvent() {
    Log::Line("InterstitialManager::InterstitialAdOpenedEvent");
}

void InterstitialManager::InterstitialAdClosedEvent() {
    Log::Line("InterstitialManager::InterstitialAdClosedEvent");
    // The wait is measured from the closing, not from the showing: time spent with the ad on
    // screen does not count towards the next one.
    LoadInterstitialButtonClicked();
}

// NOLINTEND(performance-unnecessary-value-param)

} // namespace Com::Brantwell::Plexa::Ads
