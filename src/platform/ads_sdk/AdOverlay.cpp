/*
 * Builds and drives the sandbox network's test ads on a canvas of its own: a rewarded video, an
 * interstitial and a banner. Ensure makes the canvas with the banner, and EnsureFullScreen adds
 * the two full-screen panels at their first showing; root_ and video_ tell whether each step is
 * done. Showing and hiding only switch these objects on and off, while UpdateVideo and Animate
 * feed them the ad's time and the clock. Presses leave through the callbacks in actions_; when an
 * ad ends or earns its reward is decided by the caller.
 */
#include "platform/ads_sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/UiBuild.h"

namespace engine {

namespace {

using namespace uibuild;

// Canvas units: the 1080x1920 reference, so the ads keep their proportions on every phone.
const Color kBackdrop{0.03f, 0.03f, 0.07f, 1.f};
const Color kGlow{0.24f, 0.17f, 0.46f, 0.85f};
const Color kTag{1.f, 0.82f, 0.14f, 1.f};
const Color kTagInk{0.17f, 0.12f, 0.02f, 1.f};
const Color kInk{0.16f, 0.13f, 0.28f, 1.f};
const Color kMuted{0.50f, 0.48f, 0.62f, 1.f};
const Color kSoft{1.f, 1.f, 1.f, 0.62f};
const Color kFaint{1.f, 1.f, 1.f, 0.38f};
const Color kGold{1.f, 0.78f, 0.18f, 1.f};
const Color kGreen{0.24f, 0.78f, 0.45f, 1.f};
const Color kViolet{0.45f, 0.32f, 0.93f, 1.f};

// Font Awesome code points (the text font's fallback draws them).
constexpr const char* kIconClose = "\uf00d";
constexpr const char* kIconBrush = "\uf1fc";
constexpr const char* kIconGift = "\uf06b";
constexpr const char* kIconClock = "\uf017";
constexpr const char* kIconLink = "\uf08e";

constexpr Vec2 kVideoSize{1000, 562}; // 16:9
// Centre of the video above the middle of the screen. The countdown and the reward card take their
// height from it.
constexpr float kVideoY = 170;

// Scales the colour channels and keeps the alpha: kGreen at 0.75 becomes 0.18, 0.585, 0.3375.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Hue 0..1 at the given saturation and full value: the fake video's slowly turning sky.
Color Hue(float h, float saturation) {
    // Each channel is a trapezoid over the six sectors of the colour wheel, shifted by n. For h =
    // 0 and saturation 0.5, n = 5 gives k = 5 and a full 1, while n = 3 and n = 1 both give 0.5: a
    // light red. h must not be negative, because fmod keeps the sign.
    auto channel = [&](float n) {
        const float k = std::fmod(n + h * 6.f, 6.f);
        return 1.f - saturation * std::clamp(std::min(k, 4.f - k), 0.f, 1.f);
    };
    return {channel(5), channel(3), channel(1), 1.f};
}

// The full-screen ads' large pictures (milliseconds each), asked for ahead of the first ad.
SpritePtr GlowPicture() { return ShapeSprites::RadialGradient(kGlow, Color(kGlow.r, kGlow.g, kGlow.b, 0)); }
// The outer colour differs from the inner one in alpha alone, so the light fades out without
// changing its tint.
SpritePtr LightPicture() { return ShapeSprites::RadialGradient(Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0)); }
SpritePtr RaysPicture() { return ShapeSprites::Rays(14); }
SpritePtr IconDisc() { return ShapeSprites::Circle(256); }
SpritePtr CardShadow() { return ShapeSprites::SoftShadow(48, 24); }

// For pictures that must not catch presses: with the raycast off, a press goes on to whatever lies
// beneath. Use AddImage directly for a surface that has to take them.
Image* Decor(RectTransform* rt, SpritePtr sprite, Color color, bool sliced = false) {
    Image* img = AddImage(rt, std::move(sprite), color, sliced);
    img->SetRaycastTarget(false);
    return img;
}

// A soft shadow under a card of the given placement.
void Shadow(RectTransform* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    // 60 units larger is 30 on each side, and the shift of 10 down leaves 20 showing above the
    // card and 40 below. Call it before making the card, or the shadow is drawn over it.
    Decor(NewRect("Shadow", parent, anchor, {0.5f, 0.5f}, size + Vec2{60, 60}, pos + Vec2{0, -10}),
          CardShadow(), Color(0, 0, 0, 0.45f), true);
}

// The yellow tag that every test ad carries in its top left corner.
void TestTag(RectTransform* parent, const std::string& text, float width) {
    RectTransform* rt = NewRect("AdTestTag", parent, {0, 1}, {0, 1}, {width, 78}, {40, -52});
    Decor(rt, ShapeSprites::RoundedRect(36), kTag, true);
    AddText(NewStretched("Label", rt, 16, 0, 16, 0), text, 38, kTagInk);
}

// The screen less a notch, a home indicator or rounded corners: what the ad's tag and its way
// out keep inside, so neither hides under the phone's own furniture.
RectTransform* SafeArea(RectTransform* parent) {
    // Each call makes another fitted rectangle: a full-screen panel has one for its tag and a
    // second one from CloseButton.
    RectTransform* safe = NewStretched("AdSafeArea", parent);
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    return safe;
}

// The disc is both the look and the press surface. faceOut may be null; otherwise it receives the
// disc, which UpdateVideo later recolours.
Button* CloseButton(RectTransform* parent, Color face, const std::function<void()>& onPress,
                    Image** faceOut) {
    RectTransform* safe = SafeArea(parent);
    RectTransform* rt = NewRect("AdCloseButton", safe, {1, 1}, {1, 1}, {124, 124}, {-32, -30});
    Image* img = AddImage(rt, ShapeSprites::Circle(128), face);
    AddText(NewStretched("Icon", rt), kIconClose, 62, Color::White());
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(img);
    b->SetPressScale(0.9f);
    b->onClick.AddListener(onPress);
    if (faceOut) *faceOut = img;
    return b;
}

Button* Pressable(RectTransform* rt, Graphic* look, const std::function<void()>& onPress) {
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(look);
    b->onClick.AddListener(onPress);
    return b;
}

} // namespace

// Keeps the callbacks and builds nothing, so they must be set here: the buttons are wired to them
// when their panel is made.
AdOverlay::AdOverlay(Actions actions) : actions_(std::move(actions)) {}

// The build methods call these same functions, so the pictures asked for here are the ones drawn
// later. An entry in the list has to be a plain function without arguments.
void AdOverlay::WantPictures() {
    for (SpritePtr (*picture)() : {GlowPicture, LightPicture, IconDisc, CardShadow, RaysPicture})
        ShapeSprites::Want(picture);
}

void AdOverlay::Ensure() {
    if (root_) return;
    GameObject* go = GameObject::CreateWith<RectTransform>("AdsSdkOverlay");
    // The overlay outlives scene changes, so an ad or banner on screen stays when the game loads
    // another scene.
    go->world().DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetDrawDepth(kDrawDepth);
    root_ = go;
    BuildBanner(canvas->rectTransform());
    // Forgets the last layout. Otherwise FitBanner could find the screen unchanged and leave a
    // newly made banner at its starting size.
    fitted_ = {};
}

void AdOverlay::EnsureFullScreen() {
    Ensure();
    // video_ answers for both panels, since they are built together. The other methods rely on
    // this when they test video_ and then use interstitial_.
    if (video_) return;
    // Hierarchy order is drawing order: a full-screen ad covers the banner, built before it.
    auto* root = static_cast<RectTransform*>(root_->transform());
    BuildVideo(root);
    BuildInterstitial(root);
}

void AdOverlay::BuildVideo(RectTransform* root) {
    RectTransform* panel = NewStretched("AdRewardedVideo", root);
    video_ = panel->gameObject();
    AddImage(panel, nullptr, kBackdrop); // takes every press the ad's own controls do not
    Decor(NewStretched("Glow", panel), GlowPicture(), Color::White());

    RectTransform* header = SafeArea(panel);
    TestTag(header, "TEST AD", 220);
    // The tag ends at 40 + 220 = 260, so this label starts 26 units after it. A wider tag needs
    // the label moved too.
    AddText(NewRect("Kind", header, {0, 1}, {0, 1}, {560, 78}, {286, -52}), "Rewarded video", 36, kSoft,
            TextAnchor::MiddleLeft);
    Image* face = nullptr;
    CloseButton(panel, Color(1, 1, 1, 0.16f), actions_.close, &face);
    closeFace_ = face;

    // The fake video: a turning sky with drifting lights behind a brush, clipped to its frame.
    Shadow(panel, {0.5f, 0.5f}, kVideoSize, {0, kVideoY});
    RectTransform* body = NewRect("AdVideoBody", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, kVideoSize, {0, kVideoY});
    AddImage(body, nullptr, Color(0.08f, 0.08f, 0.12f, 1));
    // Lights do leave the frame: a centre drifts up to 420 from the middle and the largest light
    // has a radius of 220, which reaches 640 where the frame ends at 500.
    body->gameObject()->AddComponent<RectMask2D>();
    // The gradient is nearly colourless because Animate tints it with a new hue as time passes; a
    // coloured gradient would mix with that tint.
    Image* sky =
        Decor(NewStretched("Sky", body),
              ShapeSprites::VerticalGradient(Color::White(), Color(0.42f, 0.40f, 0.52f, 1)), Hue(0, 0.5f));
    videoSky_ = sky;
    const float sizes[4] = {380, 260, 440, 220};
    // Four lights, matching the sizes above and the loop in Animate. They start in the centre, and
    // Animate gives them their places.
    for (int i = 0; i < 4; ++i)
        bokeh_[i] = NewRect("Light", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {sizes[i], sizes[i]}, {0, 0});
    for (auto& light : bokeh_)
        Decor(light.get(), LightPicture(), Color::White());
    RectTransform* icon = NewRect("Brush", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {250, 250}, {0, 50});
    Decor(icon, IconDisc(), Color(1, 1, 1, 0.22f));
    auto* brush = AddText(NewStretched("Icon", icon), kIconBrush, 130, Color::White());
    brush->SetShadow(Color(0, 0, 0, 0.25f), {0, -6}, 0.4f);
    videoIcon_ = icon;
    auto* slogan = AddText(NewRect("Slogan", body, {0.5f, 0}, {0.5f, 0}, {900, 90}, {0, 58}),
                           "Paint your sneakers!", 58, Color::White());
    slogan->SetShadow(Color(0, 0, 0, 0.35f), {0, -5}, 0.4f);
    AddText(NewRect("Hint", body, {1, 1}, {1, 1}, {440, 60}, {-26, -18}),
            std::string("Tap for more  ") + kIconLink, 30, Color(1, 1, 1, 0.85f), TextAnchor::MiddleRight);
    RectTransform* track = NewRect("Progress", body, {0.5f, 0}, {0.5f, 0}, {0, 14}, {0, 0});
    // NewRect pins to a single point. These anchors run from the left to the right end of the
    // frame's bottom edge instead, so a width of 0 means the full width and the bar is 14 high.
    track->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 0});
    Decor(track, nullptr, Color(0, 0, 0, 0.4f));
    Image* fill = Decor(NewStretched("Fill", track), nullptr, kGold);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    progress_ = fill;
    // The sky is only the button's look: as decor it takes no raycast, and presses land on the
    // body's own dark image behind it.
    Pressable(body, sky, actions_.videoClick);

    // Below the video: the countdown, replaced by the reward at the end.
    const float belowY = kVideoY - kVideoSize.y * 0.5f - 150;
    // belowY is 170 - 281 - 150 = -261. The pill's top edge is then at -203, 92 units under the
    // frame's lower edge at -111.
    RectTransform* pill =
        NewRect("AdCountdownPill", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {620, 116}, {0, belowY});
    Decor(pill, ShapeSprites::RoundedRect(54), Color(1, 1, 1, 0.12f), true);
    AddText(NewRect("Clock", pill, {0, 0.5f}, {0, 0.5f}, {90, 116}, {34, 0}), kIconClock, 50, kGold);
    countdown_ = AddText(NewStretched("AdCountdown", pill, 110, 0, 40, 0), "", 48, Color::White());
    countdownPill_ = pill->gameObject();

    const Vec2 cardSize{900, 240};
    // Shares its place with the countdown pill, and UpdateVideo shows one of the two. The shadow
    // is a child of the card so that both vanish together.
    RectTransform* reward =
        NewRect("AdRewardEarned", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, cardSize, {0, belowY - 30});
    Shadow(reward, {0.5f, 0.5f}, cardSize, {0, 0});
    Decor(NewStretched("Card", reward), ShapeSprites::RoundedRect(44), kGold, true);
    RectTransform* gift = NewRect("Gift", reward, {0, 0.5f}, {0, 0.5f}, {168, 168}, {36, 0});
    Decor(gift, ShapeSprites::Circle(256), Color(1, 1, 1, 0.45f));
    AddText(NewStretched("Icon", gift), kIconGift, 86, kInk);
    Text* earned = AddText(NewRect("AdRewardText", reward, {0, 0.5f}, {0, 0.5f}, {660, 90}, {226, 30}), "",
                           52, kInk, TextAnchor::MiddleLeft);
    // Long reward texts shrink from 52 down to 28 to stay inside their 660 by 90 box.
    earned->SetResizeTextForBestFit(true);
    earned->SetResizeTextMinSize(28);
    earned->SetResizeTextMaxSize(52);
    rewardText_ = earned;
    AddText(NewRect("Collect", reward, {0, 0.5f}, {0, 0.5f}, {660, 60}, {226, -50}),
            "Close the ad to collect it", 34, Color(kInk.r, kInk.g, kInk.b, 0.7f), TextAnchor::MiddleLeft);
    rewardCard_ = reward->gameObject();

    placement_ =
        AddText(NewRect("Placement", panel, {0.5f, 0}, {0.5f, 0}, {1000, 60}, {0, 70}), "", 30, kFaint);
    panel->gameObject()->SetActive(false);
}

void AdOverlay::BuildInterstitial(RectTransform* root) {
    RectTransform* panel = NewStretched("AdInterstitial", root);
    interstitial_ = panel->gameObject();
    // The whole picture is the ad: a press anywhere but the close button is a click.
    RectTransform* body = NewStretched("AdInterstitialBody", panel);
    Image* picture = AddImage(
        body, ShapeSprites::VerticalGradient(Color(0.30f, 0.20f, 0.80f, 1), Color(1.f, 0.46f, 0.52f, 1)),
        Color::White());
    // The card and its parts are children of the body and mostly decor, so the INSTALL button
    // needs no handler of its own: pressing it counts as a press on the body.
    Pressable(body, picture, actions_.interstitialClick);
    RectTransform* rays = NewRect("Rays", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {1900, 1900}, {0, 140});
    Decor(rays, RaysPicture(), Color(1, 1, 1, 0.14f));
    rays_ = rays;

    const Vec2 cardSize{840, 1060};
    Shadow(body, {0.5f, 0.5f}, cardSize, {0, 20});
    RectTransform* card = NewRect("Card", body, {0.5f, 0.5f}, {0.5f, 0.5f}, cardSize, {0, 20});
    Decor(card, ShapeSprites::RoundedRect(56), Color(1, 1, 1, 0.98f), true);
    RectTransform* badge = NewRect("Badge", card, {0.5f, 1}, {0.5f, 1}, {270, 270}, {0, -70});
    Decor(badge, ShapeSprites::Circle(256), kViolet);
    AddText(NewStretched("Icon", badge), kIconBrush, 130, Color::White());
    // Measured down from the card's top edge, the badge covers 70 to 340, the title 380 to 470,
    // the stars 487 to 553, the text 590 to 760 and the button 844 to 980 of 1060. Moving one part
    // means checking its neighbours.
    AddText(NewRect("Title", card, {0.5f, 1}, {0.5f, 1}, {780, 90}, {0, -380}), "Sandbox Interstitial", 62,
            kInk);
    // Centres lie at -160, -80, 0, 80 and 160, which leaves 14 units between stars 66 wide.
    for (int i = 0; i < 5; ++i)
        Decor(NewRect("Star", card, {0.5f, 1}, {0.5f, 0.5f}, {66, 66},
                      {static_cast<float>(i - 2) * 80.f, -520}),
              ShapeSprites::Star(128), kGold);
    auto* about =
        AddText(NewRect("About", card, {0.5f, 1}, {0.5f, 1}, {700, 170}, {0, -590}),
                "A test ad of the sandbox network. Tap it for a click, close it to go back.", 36, kMuted);
    about->SetLineSpacing(1.15f);
    RectTransform* cta = NewRect("Install", card, {0.5f, 0}, {0.5f, 0}, {600, 136}, {0, 80});
    // As large as the face but 10 units lower and darker, so a rim shows under the button. It has
    // to come before the face to be drawn behind it.
    Decor(NewRect("Base", cta, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 136}, {0, -10}),
          ShapeSprites::RoundedRect(50), Darker(kGreen, 0.75f), true);
    Decor(NewStretched("Face", cta), ShapeSprites::RoundedRect(50), kGreen, true);
    auto* install = AddText(NewStretched("Label", cta), "INSTALL", 54, Color::White());
    install->SetOutline(Darker(kGreen, 0.55f), 2.5f);

    TestTag(SafeArea(panel), "TEST AD - Interstitial", 500);
    // Added to the panel after the body, so the button lies above the picture and its press closes
    // the ad instead of counting as a click.
    CloseButton(panel, Color(0, 0, 0, 0.32f), actions_.close, nullptr);
    panel->gameObject()->SetActive(false);
}

void AdOverlay::BuildBanner(RectTransform* root) {
    // The strip spans the screen's width so the game sees where the banner lives; only the
    // banner itself takes presses. Its contents are laid out in device-independent units
    // and scaled to the screen (FitBanner).
    RectTransform* strip = NewRect("AdBannerStrip", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    Decor(strip, nullptr, Color(0.06f, 0.06f, 0.10f, 0.96f));
    bannerStrip_ = strip->gameObject();

    // Only a starting size; FitBanner sets the real one. The contents hang on the middle of the
    // left and right edges, so they keep their places when the size changes.
    RectTransform* banner = NewRect("AdBanner", root, {0.5f, 0}, {0.5f, 0}, {320, 50}, {0, 0});
    Image* face = AddImage(banner, ShapeSprites::HorizontalGradient(Color(0.16f, 0.52f, 1.f, 1), kViolet),
                           Color::White());
    Pressable(banner, face, actions_.bannerClick);
    RectTransform* tag = NewRect("Tag", banner, {0, 0.5f}, {0, 0.5f}, {58, 22}, {6, 0});
    Decor(tag, ShapeSprites::RoundedRect(10), kTag, true);
    AddText(NewStretched("Label", tag), "TEST AD", 10.5f, kTagInk);
    // The title stands on the banner's middle line and the size text hangs below it, hence the
    // opposite pivots.
    AddText(NewRect("Title", banner, {0, 0.5f}, {0, 0}, {176, 22}, {72, 1}), "Sandbox banner", 15,
            Color::White(), TextAnchor::LowerLeft);
    bannerLabel_ = AddText(NewRect("Size", banner, {0, 0.5f}, {0, 1}, {176, 18}, {72, -2}), "", 10.5f,
                           Color(1, 1, 1, 0.8f), TextAnchor::UpperLeft);
    RectTransform* open = NewRect("Open", banner, {1, 0.5f}, {1, 0.5f}, {60, 28}, {-8, 0});
    Decor(open, ShapeSprites::RoundedRect(12), Color::White(), true);
    AddText(NewStretched("Label", open), "OPEN", 12, kViolet);
    banner_ = banner->gameObject();
    strip->gameObject()->SetActive(false);
    banner->gameObject()->SetActive(false);
}

// Sets the texts and swaps the panels, nothing more. The countdown, bar and reward card keep their
// state from the previous video until UpdateVideo runs, so call that before the next frame is
// drawn.
void AdOverlay::ShowRewardedVideo(const std::string& rewardText, const std::string& placementName) {
    EnsureFullScreen();
    interstitial_->SetActive(false);
    rewardText_->SetText(rewardText);
    placement_->SetText("Sandbox ad network - placement " + placementName);
    video_->SetActive(true);
}

void AdOverlay::ShowInterstitial() {
    EnsureFullScreen();
    video_->SetActive(false);
    interstitial_->SetActive(true);
}

// The banner is left as it is. Before the first full-screen ad there is nothing to hide and the
// call does nothing.
void AdOverlay::HideFullScreen() {
    if (!root_ || !video_) return;
    video_->SetActive(false);
    interstitial_->SetActive(false);
}

void AdOverlay::UpdateVideo(float secondsLeft, float totalSeconds, bool rewardEarned) {
    if (!root_ || !video_) return;
    // With 7.5 of 30 seconds left the bar is at 0.75. A total of zero shows a full bar instead of
    // dividing by it.
    progress_->SetFillAmount(totalSeconds > 0 ? 1.f - secondsLeft / totalSeconds : 1.f);
    // A countdown that has started never reads 0 before the reward: 4.2 s left is "5 s".
    const int whole = std::max(1, static_cast<int>(std::ceil(secondsLeft - 1e-4f)));
    // The small subtraction absorbs rounding: 5.00005 seconds left still reads 5, not 6.
    countdown_->SetText("Reward in " + std::to_string(whole) + " s");
    countdownPill_->SetActive(!rewardEarned);
    rewardCard_->SetActive(rewardEarned);
    // Only the look changes: the button can be pressed before the reward too, and actions_.close
    // must tell the two cases apart.
    closeFace_->SetColor(Color(1, 1, 1, rewardEarned ? 0.3f : 0.16f));
}

void AdOverlay::SetBanner(bool visible, AdBannerSize size, AdBannerPosition position) {
    // Hiding a banner that was never built must not create the whole overlay.
    if (!visible && !root_) return;
    Ensure();
    bannerSize_ = size;
    bannerPosition_ = position;
    const Vec2 dp = BannerSizeDp(size);
    bannerLabel_->SetText("A test ad, " + std::to_string(static_cast<int>(dp.x)) + "x" +
                          std::to_string(static_cast<int>(dp.y)));
    // Switched on before FitBanner, which ignores an inactive banner.
    banner_->SetActive(visible);
    bannerStrip_->SetActive(visible);
    FitBanner();
}

void AdOverlay::FitBanner() {
    if (!root_ || !banner_->activeSelf()) return;
    auto* canvas = root_->GetComponent<Canvas>();
    const InputState& in = root_->world().input();
    // Brings the scale factor up to date with the screen before it is used below.
    canvas->UpdateScreen(in.screenWidth(), in.screenHeight());
    const Rect safe = in.safeArea();
    // Holds everything the layout depends on, so an unchanged screen costs one comparison. The
    // safe area is measured from the top: on a screen 2340 high with y 90 and height 2190, the
    // bottom inset is 2340 - 90 - 2190 = 60.
    const Fit fit{in.screenWidth(), in.screenHeight(),
                  bannerSize_,      bannerPosition_,
                  safe.y,           static_cast<float>(in.screenHeight()) - safe.y - safe.height};
    // A canvas without a usable scale is left alone before anything is divided by it. fitted_
    // stays old, so the next call tries again.
    if (fit == fitted_ || canvas->scaleFactor() <= 0) return;
    fitted_ = fit;
    // Device-independent units: 360 of them span the screen's width.
    const float unit = static_cast<float>(in.screenWidth()) / 360.f / canvas->scaleFactor();
    const Vec2 dp = BannerSizeDp(bannerSize_);
    const bool top = bannerPosition_ == AdBannerPosition::Top;
    // Serves as anchor and pivot alike, so the banner grows inwards from the edge it sits on.
    const Vec2 edge{0.5f, top ? 1.f : 0.f};
    // Clear of the home indicator (or the notch, at the top); the strip behind it reaches the
    // screen's edge.
    const float inset = (top ? fit.topInset : fit.bottomInset) / canvas->scaleFactor();
    auto* banner = static_cast<RectTransform*>(banner_->transform());
    banner->Set(edge, edge, edge, dp, {0, top ? -inset : inset});
    // The size stays in device-independent units and the scale enlarges it with its contents: 320
    // by 50 at 3 covers 960 by 150. The inset is in canvas units already and is not scaled.
    banner->SetLocalScale({unit, unit, 1});
    auto* strip = static_cast<RectTransform*>(bannerStrip_->transform());
    // Anchored to both sides, so a width of 0 spans the screen. With 50 units at 3 and an inset of
    // 60, the strip is 210 high.
    strip->Set({0, edge.y}, {1, edge.y}, edge, {0, dp.y * unit + inset}, {0, 0});
}

// Everything is computed from t itself rather than added up per call, so the pace does not depend
// on the frame rate.
void AdOverlay::Animate(float t) {
    if (!root_) return;
    // Comes before the test for the full-screen panels, so a banner alone still follows a rotation
    // or a new safe area.
    FitBanner();
    if (!video_) return;
    if (video_->activeSelf()) {
        // A full round of the colour wheel takes 20 seconds.
        videoSky_->SetColor(Hue(std::fmod(t * 0.05f, 1.f), 0.5f));
        // Each light drifts on its own slow ellipse across the frame.
        for (int i = 0; i < 4; ++i) {
            // Speed and phase grow with k, which keeps the lights apart: light 0 runs at 0.31 and
            // 0.23 radians per second, light 3 at 0.52 and 0.38.
            const float k = static_cast<float>(i);
            const Vec2 p{std::sin(t * (0.31f + 0.07f * k) + k * 1.7f) * (kVideoSize.x * 0.42f),
                         std::cos(t * (0.23f + 0.05f * k) + k * 2.3f) * (kVideoSize.y * 0.38f)};
            bokeh_[i]->SetAnchoredPosition(p);
        }
        // The brush swells between 0.94 and 1.06 of its size, about once every two seconds.
        const float pulse = 1.f + 0.06f * std::sin(t * 3.2f);
        videoIcon_->SetLocalScale({pulse, pulse, 1});
    }
    // Ten degrees per second, a full turn in 36 seconds.
    if (interstitial_->activeSelf()) rays_->SetLocalEulerAngles({0, 0, t * 10.f});
}

} // namespace engine
