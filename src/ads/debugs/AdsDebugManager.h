// Routes debug requests to the two imitation panels; nothing of the game calls it and the
// coordinator never routes here. Debug controls in the scene may call its two requests. Both
// panels start hidden.
#pragma once
#include "ads/SuccessCallback.h"
#include "platform/scene/MonoBehaviour.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

class InterstitialDebug;
class RewardedDebug;

class AdsDebugManager : public engine::MonoBehaviour {
public:
    // The registered manager, or none.
    static AdsDebugManager* Instance() { return _instance.get(); }

    engine::Ref<InterstitialDebug> m_interstitialDebug;
    engine::Ref<RewardedDebug> m_rewardedDebug;

    // The callback receives true on finish, false on skip, nothing on time-out.
    void ShowRewardedVideoButtonClicked(SuccessCallback CallbackSuccess);
    void ShowInterstitialButtonClicked();

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<AdsDebugManager> _instance;
};

} // namespace Com::Brantwell::Plexa::Ads::Debugs
