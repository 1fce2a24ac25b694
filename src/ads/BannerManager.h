// The ads kit's manager of the banner: the SDK's standard banner at the bottom of the screen.
// Every loaded banner displays itself at once and reports two ad events, request then show,
// without any call from game code. A load failure is logged and not retried: the banner stays
// absent until the next LoadBanner. Display, hide and destroy go to the SDK unchecked.
//
// Subscription happens through the coordinator; a manager destroyed while still subscribed
// removes its handlers itself, so the SDK never calls into a freed manager.
#pragma once
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/scene/MonoBehaviour.h"

namespace Com::Brantwell::Plexa::Ads {

class BannerManager : public engine::MonoBehaviour {
  public:
    // The registered manager, or none.
    static BannerManager* Instance() { return _instance.get(); }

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

    void Awake() override;
    void OnDestroy() override;

  private:
    template <typename Op>
    void ForEachSubscription(Op op);

    bool subscribed_ = false;
    static engine::Ref<BannerManager> _instance;
};

} // namespace Com::Brantwell::Plexa::Ads
