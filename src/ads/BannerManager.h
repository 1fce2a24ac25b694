// The ads kit's manager of the banner: the SDK's standard banner at the bottom of the screen.
// Every loaded banner displays itself at once and reports two ad events, request then show,
// without any call from game code. A load failure is logged and not retried: the banner stays
// absent until the next LoadBanner. Display, hide and destroy go to the SDK unchecked.
//
// Subscription happens only through the coordinator (Register when it wakes, UnRegister when
// it goes).
#pragma once
#include "ads/FormatManager.h"
#include "platform/ads_sdk/AdsSdk.h"

namespace Com::Brantwell::Plexa::Ads {

class BannerManager : public FormatManager<BannerManager> {
public:
    // Subscribes the handlers; loads nothing.
    void Register();
    void UnRegister();
    void LoadBanner();
    // Reports the banner-show ad event, then displays the banner.
    void DisplayBanner();
    void HideBanner();
    // Destroys the banner; with reloadBanner, requests a new one at once.
    void DestroyBanner(bool reloadBanner);

    // ---- SDK event handlers, in the order of subscription ---------------------------------
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(engine::AdError error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();

private:
    friend class FormatManager<BannerManager>;
    template <typename Op>
    void ForEachSubscription(Op op);
};

} // namespace Com::Brantwell::Plexa::Ads
