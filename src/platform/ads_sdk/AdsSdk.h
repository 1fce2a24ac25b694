// The ad-mediation SDK: a sandbox network that ships with the game. It fills, loads and shows
// test ads by its configuration (AdsConfig) and never goes to the network.
//
// The calls follow the mediation agents that mobile games use: initialise with an app key,
// the advertiser id, an integration check, the plugin version text and pause forwarding;
// rewarded video (available?, show), interstitial (load, ready?, show) and banner (load at a
// position in a size, display, hide, destroy).
//
// Every event is queued when it happens and delivered in the DeliverEvents phase of a later
// frame, on the main thread, never inside the call that caused it: a handler may call the SDK
// again safely. Timing (load latency, the video's countdown) runs on unscaled frame time.
//
// The test ads are drawn over the game with the UI toolkit on a canvas of their own that
// survives scene loads: a full-screen rewarded video with a countdown, a close button and the
// reward moment; a full-screen interstitial with a close button; a 320x50 banner strip at the
// bottom of the screen. A full-screen ad takes every press while it shows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Delegate.h"
#include "platform/base/Math.h"
#include "platform/scene/World.h"

namespace engine {

struct AdError {
    int code = 0;
    std::string description;
};

// The sandbox network's error codes, numbered like a mediation SDK's.
inline constexpr int kAdErrorInitFailed = 508;      // no Init, no app key, or a key it does not know
inline constexpr int kAdErrorNoFill = 509;          // a load found no ad
inline constexpr int kAdErrorShowFailed = 520;      // the ad failed to play
inline constexpr int kAdErrorNoAdsToShow = 1023;    // a show with nothing loaded
inline constexpr int kAdErrorAlreadyShowing = 1036; // a show while a full-screen ad is on screen

// The placement of a rewarded video: where it was shown and what it pays.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class AdBannerSize { Banner, Large, Rectangle, Smart }; // Banner: the standard 320x50
enum class AdBannerPosition { Top, Bottom };
// Size of a banner in device-independent units: 320x50, 320x90, 300x250; Smart is 320x50 on a
// phone.
Vec2 BannerSizeDp(AdBannerSize size);

// How the sandbox network behaves. Rates are chances from 0 to 1 drawn from the SDK's own
// generator (seeded by `seed`, so a run is repeatable and never shifts the game's random
// numbers); times in seconds.
struct AdsConfig {
    std::string appKey; // required: init without a key fails every load
    std::uint64_t seed = 1;
    struct Format {
        float fillRate = 1.f;        // chance that a load fills
        float loadLatency = 0.5f;    // seconds from a load request to its outcome
        float showFailureRate = 0.f; // chance that a show fails before anything is seen
    };
    Format rewarded, interstitial, banner;
    float videoSeconds = 5.f; // length of the rewarded video's countdown
    // Order of the two events when a watched video is closed: reward first (the usual order on
    // Android), or close first (as some networks report it).
    bool rewardBeforeClose = true;
    std::string rewardedPlacement = "DefaultRewardedVideo";
    std::string rewardName = "Coins";
    int rewardAmount = 1;
};

// Reads the configuration from JSON text; false with one line in error naming the problem.
// Unknown keys are errors (a misspelt setting must not silently keep its default).
bool ParseAdsConfig(const std::string& json, AdsConfig& out, std::string& error);
// Reads a configuration file; false with one line in error (missing, unreadable, malformed).
bool LoadAdsConfig(const std::string& path, AdsConfig& out, std::string& error);

class AdsSdk : public WorldService {
public:
    static AdsSdk& Current() { return World::Current().Service<AdsSdk>(); }

    // The configuration of this world's network; set by the app before the first scene.
    void Configure(const AdsConfig& config);
    const AdsConfig& config() const { return config_; }

    // ---- the agent's calls, on the current world's SDK ------------------------------------
    // How the sandbox network answers:
    // - Init(appKey): the network knows one app, config().appKey. Without Init, with an empty
    //   key, with no key configured or another key, every load fails with kAdErrorInitFailed
    //   (one log line at Init says why). With the right key, rewarded videos load by
    //   themselves: after rewarded.loadLatency they fill with rewarded.fillRate's chance
    //   (availability changed: true); a load without fill asks again a few seconds later.
    // - Shows fail (show failed, nothing else) without a loaded ad (kAdErrorNoAdsToShow),
    //   while a full-screen ad is on screen (kAdErrorAlreadyShowing), or by showFailureRate
    //   (kAdErrorShowFailed; the ad stays loaded). Otherwise the ad is used up.
    // - A rewarded video: opened, availability changed (false), started; a countdown of
    //   videoSeconds; then ended and the reward moment. Close after the end: rewarded and
    //   closed (order by rewardBeforeClose); close before the end: closed only. A press on the
    //   picture: clicked. After the close the next video loads by itself.
    // - An interstitial: LoadInterstitial is answered after interstitial.loadLatency with ready
    //   or load failed (kAdErrorNoFill); a load while one is under way shares its answer, a
    //   load while one is ready is answered ready at once. A show: opened, show succeeded;
    //   close: closed; a press on the picture: clicked.
    // - A banner: LoadBanner is answered after banner.loadLatency with loaded or load failed;
    //   the new banner replaces the one on screen (shown if that one was). DisplayBanner shows
    //   a loaded banner, HideBanner hides it, DestroyBanner removes it and drops a load under
    //   way. A press on it: clicked, then left application. Screen presented and dismissed
    //   never happen in the sandbox.
    // - OnApplicationPause(true) stops the latencies and the countdown until it is undone.
    static std::string GetAdvertiserId(); // a UUID-like text derived from config().seed
    static void ValidateIntegration();    // one log line: valid, or what is missing
    static std::string PluginVersion();   // "7.3.0-sandbox"
    static void Init(const std::string& appKey);
    static void OnApplicationPause(bool paused);

    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(); // the default placement

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    static void LoadBanner(AdBannerSize size, AdBannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();

    // ---- events (delivered between frames on the main thread) ------------------------------
    Event<> onRewardedVideoAdOpenedEvent;
    Event<> onRewardedVideoAdClosedEvent;
    Event<bool> onRewardedVideoAvailabilityChangedEvent;
    Event<> onRewardedVideoAdStartedEvent;
    Event<> onRewardedVideoAdEndedEvent;
    Event<AdPlacement> onRewardedVideoAdRewardedEvent;
    Event<AdError> onRewardedVideoAdShowFailedEvent;
    Event<AdPlacement> onRewardedVideoAdClickedEvent;

    Event<> onInterstitialAdReadyEvent;
    Event<AdError> onInterstitialAdLoadFailedEvent;
    Event<> onInterstitialAdShowSucceededEvent;
    Event<AdError> onInterstitialAdShowFailedEvent;
    Event<> onInterstitialAdClickedEvent;
    Event<> onInterstitialAdOpenedEvent;
    Event<> onInterstitialAdClosedEvent;

    Event<> onBannerAdLoadedEvent;
    Event<AdError> onBannerAdLoadFailedEvent;
    Event<> onBannerAdClickedEvent;
    Event<> onBannerAdScreenPresentedEvent;
    Event<> onBannerAdScreenDismissedEvent;
    Event<> onBannerAdLeftApplicationEvent;

    // ---- what a test or the game's layout may read -----------------------------------------
    bool initialized() const; // Init was called with the app key the network knows
    bool paused() const;
    bool bannerVisible() const;
    bool fullScreenAdShowing() const;
    // Height of the banner strip in screen pixels at a drawable width (320x50 in device
    // independent units, 360 of which span a phone's width), so layouts can leave it room.
    static float BannerHeightPixels(int screenWidth);

    // ---- frame phases ----------------------------------------------------------------------
    void DeliverEvents() override;
    int Order() const override;

    AdsSdk();
    ~AdsSdk() override;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

private:
    struct State;
    std::unique_ptr<State> s_;
    AdsConfig config_;
};

} // namespace engine
