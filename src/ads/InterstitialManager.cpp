#include "ads/InterstitialManager.h"

#include <cassert>
#include <string>

#include "ads/AdsManager.h"
#include "ads/SdkSubscription.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"

namespace Com::Brantwell::Plexa::Ads {

using engine::AdAction;
using engine::AdType;
using engine::AnalyticsSdk;
using engine::Log;

engine::Ref<InterstitialManager> InterstitialManager::_instance;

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
    assert(!subscribed_ && "InterstitialManager subscribed twice");
    Log::Line("InterstitialManager::Register called");
    ForEachSubscription(Subscribe);
    subscribed_ = true;
    LoadInterstitialButtonClicked();
}

void InterstitialManager::UnRegister() {
    Log::Line("InterstitialManager::UnRegister called");
    ForEachSubscription(Unsubscribe);
    subscribed_ = false;
}

void InterstitialManager::LoadInterstitialButtonClicked() {
    Log::Line("InterstitialManager::LoadInterstitialButtonClicked");
    engine::AdsSdk::LoadInterstitial();
    if (auto* ads = AdsManager::Instance()) ads->ResetTimer();
}

void InterstitialManager::ShowInterstitialButtonClicked() {
    Log::Line("InterstitialManager::ShowInterstitialButtonClicked");
    // Nothing ready: the gate stays open and a later request shows the next one that loads.
    if (engine::AdsSdk::IsInterstitialReady()) engine::AdsSdk::ShowInterstitial();
}

// ---- SDK event handlers ------------------------------------------------------------------

void InterstitialManager::InterstitialAdReadyEvent() {
    Log::Line("InterstitialManager::InterstitialAdReadyEvent");
}

void InterstitialManager::InterstitialAdLoadFailedEvent(engine::AdError error) {
    Log::Line("InterstitialManager::InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
              ", description : " + error.description);
    LoadInterstitialButtonClicked();
}

void InterstitialManager::InterstitialAdShowSucceededEvent() {
    AnalyticsSdk::NewAdEvent(AdAction::Show, AdType::Interstitial, "IronSource", "default");
    Log::Line("InterstitialManager::InterstitialAdShowSucceededEvent");
}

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
    LoadInterstitialButtonClicked();
}

// ---- engine calls ------------------------------------------------------------------------

void InterstitialManager::Awake() {
    engine::RegisterSingleton(_instance, this);
}

void InterstitialManager::OnDestroy() {
    if (subscribed_) UnRegister();
    if (_instance.get() == this) _instance = nullptr;
}

} // namespace Com::Brantwell::Plexa::Ads
