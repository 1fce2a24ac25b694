// The ads kit's manager of interstitials. It requests a new interstitial when the kit starts,
// after each one is closed and after each failed load, and every request restarts the
// coordinator's pacing clock; it shows the loaded one when the coordinator asks (only while the
// pacing gate is open) and reports interstitial ad events to analytics. It decides nothing
// about timing.
//
// A load failure asks again at once, with no limit: each retry restarts the pacing clock, so
// no interstitial can be shown while loads keep failing. A show failure does not reload.
//
// Subscription happens only through the coordinator (Register when it wakes, UnRegister when
// it goes).
#pragma once
#include "ads/FormatManager.h"
#include "platform/ads_sdk/AdsSdk.h"

namespace Com::Brantwell::Plexa::Ads {

class InterstitialManager : public FormatManager<InterstitialManager> {
public:
    // Subscribes the handlers, then requests the first load.
    void Register();
    void UnRegister();
    // A new load request; resets the coordinator's pacing clock.
    void LoadInterstitialButtonClicked();
    // Shows the loaded interstitial if the SDK has one ready; nothing otherwise.
    void ShowInterstitialButtonClicked();

    // ---- SDK event handlers, in the order of subscription ---------------------------------
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(engine::AdError error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(engine::AdError error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

private:
    friend class FormatManager<InterstitialManager>;
    template <typename Op>
    void ForEachSubscription(Op op);
};

} // namespace Com::Brantwell::Plexa::Ads
