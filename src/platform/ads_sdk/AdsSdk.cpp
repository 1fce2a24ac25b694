#include "platform/ads_sdk/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/ads_sdk/AdOverlay.h"
#include "platform/base/Check.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

constexpr const char* kPluginVersion = "7.3.0-sandbox";
// A rewarded video that found no fill asks again after this long, as mediation SDKs do.
constexpr double kRewardedRetrySeconds = 3.0;

std::uint64_t FrameNow() {
    World* w = World::CurrentOrNull();
    return w ? w->clock().frameCount : 0;
}

// A latency or countdown that a hand-made config (not the parser) got wrong waits no time
// rather than for ever.
double SecondsOrZero(float s) { return std::isfinite(s) && s > 0 ? static_cast<double>(s) : 0.0; }

} // namespace

Vec2 BannerSizeDp(AdBannerSize size) {
    switch (size) {
    case AdBannerSize::Large:
        return {320, 90};
    case AdBannerSize::Rectangle:
        return {300, 250};
    case AdBannerSize::Banner:
    case AdBannerSize::Smart:
        break;
    }
    return {320, 50};
}

struct AdsSdk::State {
    explicit State(AdsSdk& owner)
        : sdk(owner), overlay({[this] { Close(); }, [this] { ClickVideo(); }, [this] { ClickInterstitial(); },
                               [this] { ClickBanner(); }}) {}

    // A load under way: its outcome arrives when `left` has run down.
    struct Load {
        bool active = false;
        double left = 0;
    };
    enum class FullScreen { None, RewardedVideo, Interstitial };

    AdsSdk& sdk;
    std::mt19937_64 rng{1};
    bool initCalled = false;
    std::string initKey;
    bool paused = false;
    double adTime = 0;           // unscaled seconds the SDK has run unpaused (the overlay's animation clock)
    bool picturesWanted = false; // the overlay's large pictures asked for ahead, once a run

    struct Queued {
        std::uint64_t frame;
        std::function<void()> fire;
    };
    std::vector<Queued> queue;

    Load rewardedLoad;
    double rewardedRetry = -1; // seconds until the next automatic load; < 0: none waiting
    bool rewardedAvailable = false;

    Load interstitialLoad;
    bool interstitialReady = false;

    Load bannerLoad;
    AdBannerSize pendingSize = AdBannerSize::Banner;
    AdBannerPosition pendingPosition = AdBannerPosition::Bottom;
    bool bannerLoaded = false;
    bool bannerShown = false;
    AdBannerSize bannerSize = AdBannerSize::Banner;
    AdBannerPosition bannerPosition = AdBannerPosition::Bottom;

    FullScreen showing = FullScreen::None;
    double videoSeconds = 0; // the length of the video on screen
    double videoLeft = 0;
    bool rewardEarned = false;

    AdOverlay overlay;

    const AdsConfig& config() const { return sdk.config_; }

    // Every event reaches the game in a later frame's delivery. Outcomes of the SDK's own clock
    // happen between frames: they count as queued in the frame before, so they are delivered in
    // the same delivery phase that found them.
    void Queue(std::function<void()> fire, bool betweenFrames = false) {
        const std::uint64_t now = FrameNow();
        queue.push_back({betweenFrames && now > 0 ? now - 1 : now, std::move(fire)});
    }

    bool Chance(float rate) {
        // 24 bits give an exact float in [0, 1): a rate of 1 always fills, 0 never does.
        const float draw = static_cast<float>(rng() >> 40) * (1.f / 16777216.f);
        return draw < rate;
    }

    // Why the network refuses to serve, or none when it serves.
    std::optional<AdError> InitError() const {
        if (!initCalled) return AdError{kAdErrorInitFailed, "init failed: Init was not called"};
        if (initKey.empty()) return AdError{kAdErrorInitFailed, "init failed: no app key"};
        if (config().appKey.empty()) return AdError{kAdErrorInitFailed, "init failed: no app key configured"};
        if (initKey != config().appKey) return AdError{kAdErrorInitFailed, "init failed: unknown app key"};
        return std::nullopt;
    }

    // Why a load comes back empty, or none when it fills.
    std::optional<AdError> LoadFailure(const AdsConfig::Format& format) {
        if (auto e = InitError()) return e;
        if (!Chance(format.fillRate)) return AdError{kAdErrorNoFill, "no fill"};
        return std::nullopt;
    }

    AdPlacement Placement() const {
        return {config().rewardedPlacement, config().rewardName, config().rewardAmount};
    }

    void Start(Load& load, const AdsConfig::Format& format) {
        load.active = true;
        load.left = SecondsOrZero(format.loadLatency);
    }
    // Runs a load's clock; true once, when its outcome is due.
    static bool Due(Load& load, double dt) {
        if (!load.active) return false;
        load.left -= dt;
        if (load.left > 1e-9) return false;
        load.active = false;
        return true;
    }

    // ---- rewarded video -------------------------------------------------------------------
    void StartRewardedLoad() {
        if (rewardedLoad.active || rewardedAvailable || InitError()) return;
        rewardedRetry = -1;
        Start(rewardedLoad, config().rewarded);
    }

    void RewardedOutcome() {
        if (LoadFailure(config().rewarded)) {
            rewardedRetry = kRewardedRetrySeconds;
            return;
        }
        rewardedAvailable = true;
        Queue([this] { sdk.onRewardedVideoAvailabilityChangedEvent.Invoke(true); }, true);
    }

    // Puts the loaded ad on screen and uses it up, or reports why it cannot show.
    bool BeginShow(bool& loaded, const AdsConfig::Format& format, Event<AdError>& failed, FullScreen kind) {
        std::optional<AdError> refusal = InitError();
        if (!refusal && showing != FullScreen::None)
            refusal = AdError{kAdErrorAlreadyShowing, "an ad is already showing"};
        if (!refusal && !loaded) refusal = AdError{kAdErrorNoAdsToShow, "no ads to show"};
        // A failed show leaves the ad loaded: the next show may play it.
        if (!refusal && Chance(format.showFailureRate))
            refusal = AdError{kAdErrorShowFailed, "show failed: the ad could not play"};
        if (refusal) {
            Queue([&failed, e = *refusal] { failed.Invoke(e); });
            return false;
        }
        loaded = false;
        showing = kind;
        return true;
    }

    void ShowRewardedVideo() {
        if (!BeginShow(rewardedAvailable, config().rewarded, sdk.onRewardedVideoAdShowFailedEvent,
                       FullScreen::RewardedVideo))
            return;
        videoSeconds = SecondsOrZero(config().videoSeconds);
        videoLeft = videoSeconds;
        rewardEarned = false;
        Queue([this] { sdk.onRewardedVideoAdOpenedEvent.Invoke(); });
        Queue([this] { sdk.onRewardedVideoAvailabilityChangedEvent.Invoke(false); });
        Queue([this] { sdk.onRewardedVideoAdStartedEvent.Invoke(); });
        // The network's own reward (its placement's amount) is not what the game pays for the
        // video: the game names its own amount on its button, so the ad names none.
        overlay.ShowRewardedVideo("Reward earned!", config().rewardedPlacement);
        overlay.UpdateVideo(static_cast<float>(videoLeft), static_cast<float>(videoSeconds), false);
    }

    void AdvanceVideo(double dt) {
        if (showing != FullScreen::RewardedVideo || rewardEarned) return;
        videoLeft = std::max(0.0, videoLeft - dt);
        if (videoLeft <= 1e-9) {
            rewardEarned = true;
            Queue([this] { sdk.onRewardedVideoAdEndedEvent.Invoke(); }, true);
        }
        overlay.UpdateVideo(static_cast<float>(videoLeft), static_cast<float>(videoSeconds), rewardEarned);
    }

    // ---- interstitial ---------------------------------------------------------------------
    void LoadInterstitial() {
        // A loaded ad answers a new load at once; a load under way answers for both requests.
        if (interstitialReady) {
            Queue([this] { sdk.onInterstitialAdReadyEvent.Invoke(); });
            return;
        }
        if (!interstitialLoad.active) Start(interstitialLoad, config().interstitial);
    }

    void InterstitialOutcome() {
        if (auto failure = LoadFailure(config().interstitial)) {
            Queue([this, e = *failure] { sdk.onInterstitialAdLoadFailedEvent.Invoke(e); }, true);
            return;
        }
        interstitialReady = true;
        Queue([this] { sdk.onInterstitialAdReadyEvent.Invoke(); }, true);
    }

    void ShowInterstitial() {
        if (!BeginShow(interstitialReady, config().interstitial, sdk.onInterstitialAdShowFailedEvent,
                       FullScreen::Interstitial))
            return;
        Queue([this] { sdk.onInterstitialAdOpenedEvent.Invoke(); });
        Queue([this] { sdk.onInterstitialAdShowSucceededEvent.Invoke(); });
        overlay.ShowInterstitial();
    }

    // ---- banner ---------------------------------------------------------------------------
    void LoadBanner(AdBannerSize size, AdBannerPosition position) {
        // The banner on screen stays until the new one replaces it, so a reload never blinks.
        pendingSize = size;
        pendingPosition = position;
        Start(bannerLoad, config().banner);
    }

    void BannerOutcome() {
        if (auto failure = LoadFailure(config().banner)) {
            Queue([this, e = *failure] { sdk.onBannerAdLoadFailedEvent.Invoke(e); }, true);
            return;
        }
        bannerLoaded = true;
        bannerSize = pendingSize;
        bannerPosition = pendingPosition;
        ShowBanner(bannerShown);
        Queue([this] { sdk.onBannerAdLoadedEvent.Invoke(); }, true);
    }

    void ShowBanner(bool shown) {
        bannerShown = shown && bannerLoaded;
        overlay.SetBanner(bannerShown, bannerSize, bannerPosition);
    }

    void DestroyBanner() {
        bannerLoad.active = false;
        bannerLoaded = false;
        ShowBanner(false);
    }

    // ---- the player's presses on the overlay ----------------------------------------------
    void Close() {
        if (showing == FullScreen::RewardedVideo) {
            const bool earned = rewardEarned;
            const AdPlacement placement = Placement();
            auto rewarded = [this, placement] { sdk.onRewardedVideoAdRewardedEvent.Invoke(placement); };
            auto closed = [this] { sdk.onRewardedVideoAdClosedEvent.Invoke(); };
            if (earned && config().rewardBeforeClose) Queue(rewarded);
            Queue(closed);
            if (earned && !config().rewardBeforeClose) Queue(rewarded);
            showing = FullScreen::None;
            overlay.HideFullScreen();
            StartRewardedLoad();
        } else if (showing == FullScreen::Interstitial) {
            Queue([this] { sdk.onInterstitialAdClosedEvent.Invoke(); });
            showing = FullScreen::None;
            overlay.HideFullScreen();
        }
    }

    void ClickVideo() {
        if (showing != FullScreen::RewardedVideo) return;
        Queue([this, p = Placement()] { sdk.onRewardedVideoAdClickedEvent.Invoke(p); });
    }

    void ClickInterstitial() {
        if (showing == FullScreen::Interstitial) Queue([this] { sdk.onInterstitialAdClickedEvent.Invoke(); });
    }

    void ClickBanner() {
        if (!bannerShown) return;
        Queue([this] { sdk.onBannerAdClickedEvent.Invoke(); });
        Queue([this] { sdk.onBannerAdLeftApplicationEvent.Invoke(); });
    }

    // ---- the frame ------------------------------------------------------------------------
    void Advance(double dt) {
        if (paused) return;
        adTime += dt;
        if (Due(rewardedLoad, dt)) RewardedOutcome();
        if (rewardedRetry >= 0) {
            rewardedRetry -= dt;
            if (rewardedRetry <= 1e-9) {
                rewardedRetry = -1;
                StartRewardedLoad();
            }
        }
        if (Due(interstitialLoad, dt)) InterstitialOutcome();
        if (Due(bannerLoad, dt)) BannerOutcome();
        AdvanceVideo(dt);
        overlay.Animate(static_cast<float>(adTime));
    }

    void Deliver() {
        const std::uint64_t now = FrameNow();
        std::vector<Queued> due;
        std::vector<Queued> later;
        for (auto& q : queue)
            (q.frame < now ? due : later).push_back(std::move(q));
        queue = std::move(later);
        // Handlers may call the SDK again: what they cause joins the queue for a later frame.
        for (auto& q : due)
            q.fire();
    }
};

AdsSdk::AdsSdk() : s_(std::make_unique<State>(*this)) {}
AdsSdk::~AdsSdk() = default;

void AdsSdk::Configure(const AdsConfig& config) {
    config_ = config;
    s_->rng.seed(config.seed);
}

int AdsSdk::Order() const {
    return 90; // before the UI routes presses, after nothing it depends on
}

void AdsSdk::DeliverEvents() {
    World* w = World::CurrentOrNull();
    s_->Advance(w ? w->clock().unscaledDeltaTime : 0.0);
    s_->Deliver();
}

// ---- the agent's calls ---------------------------------------------------------------------

std::string AdsSdk::GetAdvertiserId() {
    // Derived from the seed alone, so it stays the same for a run's whole life and draws
    // nothing from the network's own numbers.
    std::mt19937_64 g(Current().config_.seed ^ 0xAD5EED00AD5EED00ull);
    const std::uint64_t a = g(), b = g();
    char id[40];
    std::snprintf(id, sizeof id, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return id;
}

void AdsSdk::ValidateIntegration() {
    if (Current().config_.appKey.empty())
        Log::Line("AdsSdk: integration invalid: no app key configured");
    else
        Log::Line("AdsSdk: integration valid");
}

std::string AdsSdk::PluginVersion() { return kPluginVersion; }

void AdsSdk::Init(const std::string& appKey) {
    State& s = *Current().s_;
    s.initCalled = true;
    s.initKey = appKey;
    const auto e = s.InitError();
    SM_CHECK_SAY_OR_RETURN(!e, "AdsSdk: " + e->description + ", ads never fill", );
    // Rewarded videos load by themselves once the network knows the app.
    s.StartRewardedLoad();
    if (!std::exchange(s.picturesWanted, true)) AdOverlay::WantPictures();
}

void AdsSdk::OnApplicationPause(bool paused) { Current().s_->paused = paused; }

bool AdsSdk::IsRewardedVideoAvailable() { return Current().s_->rewardedAvailable; }
void AdsSdk::ShowRewardedVideo() { Current().s_->ShowRewardedVideo(); }

void AdsSdk::LoadInterstitial() { Current().s_->LoadInterstitial(); }
bool AdsSdk::IsInterstitialReady() { return Current().s_->interstitialReady; }
void AdsSdk::ShowInterstitial() { Current().s_->ShowInterstitial(); }

void AdsSdk::LoadBanner(AdBannerSize size, AdBannerPosition position) {
    Current().s_->LoadBanner(size, position);
}
void AdsSdk::DisplayBanner() { Current().s_->ShowBanner(true); }
void AdsSdk::HideBanner() { Current().s_->ShowBanner(false); }
void AdsSdk::DestroyBanner() { Current().s_->DestroyBanner(); }

// ---- what a test or the game's layout may read ----------------------------------------------

bool AdsSdk::initialized() const { return !s_->InitError(); }
bool AdsSdk::paused() const { return s_->paused; }
bool AdsSdk::bannerVisible() const { return s_->bannerShown; }
bool AdsSdk::fullScreenAdShowing() const { return s_->showing != State::FullScreen::None; }

float AdsSdk::BannerHeightPixels(int screenWidth) {
    return screenWidth > 0 ? 50.f * static_cast<float>(screenWidth) / 360.f : 0.f;
}

} // namespace engine
