// The ads coordinator: the one entry point of game code into the ads kit. Each time the game
// scene is built it initialises the ad-mediation SDK, lets the three format managers subscribe
// to the SDK's events and starts the first banner and interstitial loads; it forwards every
// request to the manager of its format and owns the interstitial pacing clock.
//
// Pacing: an interstitial may be shown only once `timeInterstitialShow` seconds of frame time
// have passed since the last reset of the clock. While the gate is closed the clock advances
// every frame; once open it is frozen at the value that opened it. A reset (every interstitial
// load request, every rewarded-video reward, ResetTimer) sets both back together.
//
// The managers must be registered before the coordinator wakes (the scene creates them first).
// A request whose manager is missing logs one line and does nothing (a rewarded-video request
// then gets no verdict, as when no video is available).
#pragma once
#include <string>

#include "ads/SuccessCallback.h"
#include "platform/scene/MonoBehaviour.h"

namespace Com::Brantwell::Plexa::Ads {

class AdsManager : public engine::MonoBehaviour {
public:
    // The registered coordinator, or none when no coordinator is alive.
    static AdsManager* Instance() { return _instance.get(); }

    // ---- scene values ---------------------------------------------------------------------
    std::string appKeyIOS;             // kept for the iOS build; this program never reads it
    std::string appKeyAndroid;         // the app key the SDK is initialised with
    float timeInterstitialShow = 45.f; // seconds of frame time from a reset to an open gate

    // ---- pacing state ---------------------------------------------------------------------
    float currentTime = 0.f; // seconds accumulated since the last reset while the gate was closed
    bool canShowInterstitial = false;

    // ---- requests of game code --------------------------------------------------------------
    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner(bool reloadBanner);
    // The callback receives at most one verdict for this request (see SuccessCallback).
    void ShowRewardedVideo(SuccessCallback CallbackSuccess);
    // A new interstitial load; resets the pacing clock.
    void LoadInterstitial();
    // Shows the loaded interstitial only while the pacing gate is open; otherwise ignored.
    void ShowInterstitial();
    void ResetTimer();

    // ---- engine calls -----------------------------------------------------------------------
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool IsRegistered() const { return _instance.get() == this; }

    static engine::Ref<AdsManager> _instance;
};

} // namespace Com::Brantwell::Plexa::Ads
