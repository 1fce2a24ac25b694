// The ads kit's manager of interstitials. It requests a new interstitial when the kit starts,
// after each one is closed and after each failed load, and every request restarts the
// coordinator's pacing clock; it shows the loaded one when the coordinator asks (only while the
// pacing gate is open) and reports interstitial ad events to analytics. It decides nothing
// about timing.
//
// A load failure asks again at once, with no limit: each retry restarts the pacing clock, so
// no interstitial can be shown while loads keep failing. A show failure does not reload.
//
// Subscription happens through the coordinator; a manager destroyed while still subscribed
// removes its handlers itself, so the SDK never calls into a freed manager.
#pragma once
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/scene/MonoBehaviour.h"

namespace Com::Brantwell::Plexa::Ads {

class InterstitialManager : public engine::MonoBehaviour {
  public:
    // The registered manager, or none.
    static InterstitialManager* Instance() { return _instance.get(); }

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

    void Awake() override;
    void OnDestroy() override;

  private:
    template <typename Op>
    void ForEachSubscription(Op op);

    bool subscribed_ = false;
    static engine::Ref<InterstitialManager> _instance;
};

} // namespace Com::Brantwell::Plexa::Ads
