// The sandbox network's test ads, drawn with the UI toolkit on a canvas of their own: marked to
// survive scene loads and drawn over everything (draw depth kDrawDepth, above the game's
// canvases and model cameras). It is built the first time an ad shows, so a game that never
// shows one has no extra objects: the banner's part with the first banner, the full-screen ads'
// with the first of them, their large pictures made ahead a share a frame (WantPictures).
//
// Elements that scripts and the game's autoplay press by name (EventSystem::TapByName):
//   "AdCloseButton"      the close button of the full-screen ad on screen
//   "AdVideoBody"        the rewarded video's picture (a click)
//   "AdInterstitialBody" the interstitial's picture (a click)
//   "AdBanner"           the banner (a click)
// and what a test reads: "AdCountdown" (text "Reward in N s"), "AdRewardText" (text "Reward
// earned!", active from the reward moment; the game, not the ad, says what it pays). Only the ad on screen is
// active, so a name finds the ad that shows. A full-screen ad's backdrop is a raycast target over the whole
// screen: presses on the game's UI below it are blocked while it shows. Presses reach the
// overlay through the scene's EventSystem.
//
// Without a renderer nothing is drawn, but the tree, its texts and its presses work the same.
#pragma once
#include <functional>
#include <string>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/scene/Object.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Text;

class AdOverlay {
public:
    static constexpr float kDrawDepth = 1000;

    // What the overlay's buttons do (the SDK's reactions to the player).
    struct Actions {
        std::function<void()> close;
        std::function<void()> videoClick;
        std::function<void()> interstitialClick;
        std::function<void()> bannerClick;
    };
    explicit AdOverlay(Actions actions);

    // Asks for the full-screen ads' large pictures ahead of the first of them, made a share a
    // frame by the UI (ShapeSprites::Want); one not made yet when the ad shows is made then.
    static void WantPictures();

    // rewardText is what the reward moment shows ("Reward earned!").
    void ShowRewardedVideo(const std::string& rewardText, const std::string& placementName);
    void ShowInterstitial();
    void HideFullScreen();
    // The video's countdown, every frame while it shows.
    void UpdateVideo(float secondsLeft, float totalSeconds, bool rewardEarned);
    void SetBanner(bool visible, AdBannerSize size, AdBannerPosition position);
    // Moves the animated parts to ad time t (seconds; it stops while the app is paused) and
    // fits the banner to the screen.
    void Animate(float t);

private:
    // Builds the canvas and the banner when they do not exist (first use, or someone destroyed
    // it); the full-screen ads too with EnsureFullScreen.
    void Ensure();
    void EnsureFullScreen();
    void BuildVideo(RectTransform* root);
    void BuildInterstitial(RectTransform* root);
    void BuildBanner(RectTransform* root);
    void FitBanner();

    // What the banner was last fitted to: it is placed again only when one of them changes.
    struct Fit {
        int width = 0, height = 0;
        AdBannerSize size = AdBannerSize::Banner;
        AdBannerPosition position = AdBannerPosition::Bottom;
        float bottomInset = 0, topInset = 0; // the safe area's, in pixels
        friend bool operator==(const Fit&, const Fit&) = default;
    };

    Actions actions_;
    Ref<GameObject> root_;
    Ref<GameObject> video_, interstitial_, banner_, bannerStrip_;
    Ref<Text> countdown_, rewardText_, placement_, bannerLabel_;
    Ref<GameObject> countdownPill_, rewardCard_;
    Ref<Image> progress_, videoSky_, closeFace_;
    Ref<RectTransform> videoIcon_, rays_;
    Ref<RectTransform> bokeh_[4];
    AdBannerSize bannerSize_ = AdBannerSize::Banner;
    AdBannerPosition bannerPosition_ = AdBannerPosition::Bottom;
    Fit fitted_;
};

} // namespace engine
