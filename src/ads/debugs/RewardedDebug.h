// The debug imitation of a rewarded video: the finish button earns the reward (verdict true),
// the skip button gives it up (verdict false), and running out of time closes the panel with no
// verdict at all. The callback stays stored after use; the next request replaces it.
#pragma once
#include "ads/SuccessCallback.h"
#include "ads/debugs/AdDebug.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

class RewardedDebug : public AdDebug {
public:
    engine::Ref<engine::Button> m_buttonFinish;
    SuccessCallback callback;

    // Before the first frame: skip as on every panel, then the finish button calls FinishAd.
    void Start() override;
    void SkipAd() override;
    void FinishAd();
    void SetCallback(SuccessCallback CallbackSuccess);

private:
    void CloseWithVerdict(bool success);
};

} // namespace Com::Brantwell::Plexa::Ads::Debugs
