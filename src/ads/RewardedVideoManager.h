// The ads kit's manager of rewarded videos. Game code reaches it through the coordinator
// (AdsManager::ShowRewardedVideo). It asks the SDK for a video at each request, shows it, and
// turns the SDK's events into one verdict for the request's callback; every reward also
// restarts the coordinator's interstitial pacing clock.
//
// Verdict: the first of reward (true), closing (false) or show failure (false) settles the
// pending request; the callback is taken out before it is called, so a request made from inside
// the callback keeps its own. A request that finds no video leaves whatever was pending as it
// was and is never called back.
//
// Subscription happens only through the coordinator (Register when it wakes, UnRegister when
// it goes).
#pragma once
#include "ads/FormatManager.h"
#include "ads/SuccessCallback.h"
#include "platform/ads_sdk/AdsSdk.h"

namespace Com::Brantwell::Plexa::Ads {

class RewardedVideoManager : public FormatManager<RewardedVideoManager> {
public:
    // The callback of the request waiting for its verdict, or none.
    SuccessCallback callback;

    void Register();
    void UnRegister();
    void ShowRewardedVideoButtonClicked(SuccessCallback CallbackSuccess);

    // ---- SDK event handlers, in the order of subscription ---------------------------------
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(engine::AdPlacement ssp);
    void RewardedVideoAdShowFailedEvent(engine::AdError error);
    void RewardedVideoAdClickedEvent(engine::AdPlacement ssp);

private:
    friend class FormatManager<RewardedVideoManager>;
    template <typename Op>
    void ForEachSubscription(Op op);
    void DeliverVerdict(bool success);
};

} // namespace Com::Brantwell::Plexa::Ads
