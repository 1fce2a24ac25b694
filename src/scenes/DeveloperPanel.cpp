#include "scenes/DeveloperPanel.h"

#include <cassert>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/debugs/AdsDebugManager.h"
#include "ads/debugs/InterstitialDebug.h"
#include "ads/debugs/RewardedDebug.h"
#include "core/GameManager.h"
#include "game_controls/HoldGameInput.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/World.h"
#include "platform/time/FrameTimes.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FrameGraph.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/UiBuild.h"
#include "scene_controls/DeveloperPanelToggle.h"
#include "scenes/UiKit.h"

using namespace engine;
using Com::Brantwell::Plexa::Ads::AdsManager;
using engine::uibuild::AddImage;
using engine::uibuild::AddText;
using engine::uibuild::NewRect;
using engine::uibuild::NewStretched;
using newScripts::GameManager;
using scenes::AddLineText;
using scenes::Decor;
using namespace content::ui_colors;
namespace Debugs = Com::Brantwell::Plexa::Ads::Debugs;

static_assert(kDebugCanvasDepth < AdOverlay::kDrawDepth, "the SDK's test ads cover the debug stand-ins");

namespace {

// A rect hanging from its parent's top edge, `top` units down, centred across.
RectTransform* Row(const std::string& name, Transform* parent, Vec2 size, float top) {
    return NewRect(name, parent, {0.5f, 1.f}, {0.5f, 1.f}, size, {0, -top});
}

// A white card of the game's panels, centred on the screen.
RectTransform* Card(const std::string& name, Transform* parent, Vec2 size) {
    return scenes::Card(name, parent, {0.5f, 0.5f}, size, {0, 0}, 56);
}

// A full-screen backdrop that takes every press, so nothing of the game under it reacts.
void Backdrop(RectTransform* rt, float alpha) { AddImage(rt, nullptr, WithAlpha(kShade, alpha)); }

// A disc of colour with an icon in it.
void IconBubble(RectTransform* rt, Color face, const std::string& icon, Color iconColor) {
    Decor(rt, ShapeSprites::Circle(128), face);
    AddLineText(NewStretched("Icon", rt), icon, rt->size().y * 0.48f, iconColor);
}

// A rounded button with a drop shadow, as the game's pill buttons. Children draw over their
// parent, so the shadow and the face are both children, the face after the shadow.
Button* Pill(RectTransform* rt, Color face, float pressScale) {
    Decor(NewRect("Shadow", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, rt->size(), {0, -8}),
          ShapeSprites::RoundedRect(48), Color(0, 0, 0, 0.18f), true);
    Image* faceImage = AddImage(NewStretched("Face", rt), ShapeSprites::RoundedRect(48), face, true);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(faceImage);
    b->SetPressScale(pressScale);
    return b;
}

// A wide button of the panel's list: an icon bubble, a label and a chevron.
Button* ListButton(const std::string& name, Transform* parent, float top, Color face, const std::string& icon,
                   const std::string& label, std::function<void()> onPress) {
    RectTransform* rt = Row(name, parent, {820, 120}, top);
    Button* b = Pill(rt, face, 0.96f);
    IconBubble(NewRect("Bubble", rt, {0.f, 0.5f}, {0.5f, 0.5f}, {84, 84}, {62, 0}), Color(1, 1, 1, 0.22f),
               icon, Color::White());
    AddLineText(NewStretched("Label", rt, 128, 0, 80, 0), label, 46, Color::White(), TextAnchor::MiddleLeft)
        ->SetShadow(Color(0, 0, 0, 0.2f), {0, -3});
    AddLineText(NewRect("Chevron", rt, {1.f, 0.5f}, {0.5f, 0.5f}, {60, 120}, {-48, 0}),
                Utf8(icons::kChevronRight), 46, Color(1, 1, 1, 0.75f));
    if (onPress) b->onClick.AddListener(std::move(onPress));
    return b;
}

// A centred pill with a one-line label; a white label gets the game's soft text shadow.
Button* WideButton(const std::string& name, Transform* parent, float top, Vec2 size, Color face,
                   const std::string& label, Color labelColor) {
    RectTransform* rt = Row(name, parent, size, top);
    Button* b = Pill(rt, face, 0.94f);
    Text* t = AddLineText(NewStretched("Label", rt), label, size.y * 0.4f, labelColor);
    if (labelColor == Color::White()) t->SetShadow(Color(0, 0, 0, 0.22f), {0, -3});
    return b;
}

void SectionCaption(Transform* card, const std::string& text, float top) {
    AddLineText(Row("Caption" + text, card, {820, 56}, top), text, 34, kMuted, TextAnchor::MiddleLeft);
}

// A button whose action needs a second press: the first one arms it for a few seconds and says
// so on its label; closing the panel or waiting disarms it.
class SecondPress : public MonoBehaviour {
public:
    Ref<Text> label;
    std::string idle, armedText;
    std::function<void()> action;
    float window = 3.f; // seconds of unscaled time

    void Press() {
        if (!armed_) {
            armed_ = true;
            left_ = window;
            if (label) label->SetText(armedText);
            Log::Line("DeveloperPanel: press again to clear saved settings");
            return;
        }
        Disarm();
        if (action) action();
    }
    void Update() override {
        if (armed_ && (left_ -= Time::unscaledDeltaTime()) <= 0) Disarm();
    }
    void OnDisable() override { Disarm(); }

private:
    void Disarm() {
        armed_ = false;
        if (label) label->SetText(idle);
    }
    bool armed_ = false;
    float left_ = 0;
};

void LogDebugReward(bool success) {
    Log::Line(std::string("DeveloperPanel: debug reward ") + Log::Bool(success));
}

// ---- the developer panel --------------------------------------------------------------------

// The card's header: the tool's mark, its name and the close button.
void DevPanelHeader(RectTransform* card, const Ref<GameObject>& panel) {
    IconBubble(NewRect("Mark", card, {0.f, 1.f}, {0.5f, 0.5f}, {112, 112}, {104, -108}), kAccent,
               Utf8(icons::kWrench), Color::White());
    AddLineText(NewRect("Title", card, {0.f, 1.f}, {0.f, 0.5f}, {500, 70}, {184, -88}), "Developer", 60, kInk,
                TextAnchor::MiddleLeft);
    AddLineText(NewRect("Subtitle", card, {0.f, 1.f}, {0.f, 0.5f}, {500, 44}, {186, -140}), "Debug controls",
                34, kMuted, TextAnchor::MiddleLeft);
    RectTransform* closeRt = NewRect("DevClose", card, {1.f, 1.f}, {0.5f, 0.5f}, {100, 100}, {-96, -108});
    Image* closeFace = AddImage(closeRt, ShapeSprites::Circle(128), kTrack);
    AddLineText(NewStretched("Icon", closeRt), Utf8(icons::kClose), 48, kInk);
    auto* close = closeRt->gameObject()->AddComponent<Button>();
    close->SetTargetGraphic(closeFace);
    close->SetPressScale(0.9f);
    close->onClick.AddListener([panel] {
        if (panel) panel->SetActive(false);
    });
}

// The main thread's last 120 frames: wall time (light), CPU time (dark) and the 60 Hz budget.
void FrameGraphSection(Transform* card, float top) {
    SectionCaption(card, "FRAMES", top);
    Text* worst =
        AddLineText(Row("DevFrameWorst", card, {820, 56}, top), "", 30, kMuted, TextAnchor::MiddleRight);
    RectTransform* panel = Row("DevFrameGraphPanel", card, {820, 240}, top + 56);
    Decor(panel, ShapeSprites::RoundedRect(24), kInk, true);
    RectTransform* graphRt = NewStretched("DevFrameGraph", panel, 16, 16, 16, 16);
    auto* graph = graphRt->gameObject()->AddComponent<FrameGraph>();
    graph->SetRaycastTarget(false);
    graph->SetSource(&World::Current().Service<FrameTimes>());
    graphRt->gameObject()->AddComponent<FrameGraphFeed>()->worstLabel = worst;
    AddLineText(NewRect("Budget", panel, {0.f, 0.5f}, {0.f, 0.5f}, {200, 30}, {24, 24}), "16.7 ms", 24,
                Color(1, 1, 1, 0.8f), TextAnchor::MiddleLeft);
}

GameObject* BuildDevPanel(Transform* canvas) {
    RectTransform* root = NewStretched("DeveloperPanel", canvas);
    Backdrop(root, 0.55f);
    root->gameObject()->AddComponent<HoldGameInput>();
    RectTransform* card = Card("DeveloperCard", root, {920, 1560});
    DevPanelHeader(card, Ref<GameObject>(root->gameObject()));

    // Every target may be missing from the scene (another scene, a test): a press then does
    // nothing.
    SectionCaption(card, "ADS", 192);
    ListButton("DevRewardedDebug", card, 248, kAccent, Utf8(icons::kFilm), "Debug rewarded video", [] {
        if (auto* debug = Debugs::AdsDebugManager::Instance())
            debug->ShowRewardedVideoButtonClicked(LogDebugReward);
    });
    ListButton("DevInterstitialDebug", card, 388, kAccent, Utf8(icons::kPicture), "Debug interstitial", [] {
        if (auto* debug = Debugs::AdsDebugManager::Instance()) debug->ShowInterstitialButtonClicked();
    });
    ListButton("DevInterstitial", card, 528, kBlue, Utf8(icons::kPlayCircle), "Interstitial, when paced", [] {
        if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
    });

    SectionCaption(card, "PLAYER", 676);
    ListButton("DevGiveMoney", card, 732, kOrange, Utf8(icons::kMoney), "Give 1000 coins", [] {
        if (auto* gm = GameManager::Instance()) {
            gm->GiveMoney();
            gm->UpdateGold();
        }
    });
    // Every coin, level and shoe goes with it: a slip of the finger must not.
    Button* clear =
        ListButton("DevClearSaved", card, 872, kDanger, Utf8(icons::kTrash), "Clear saved settings", {});
    auto* confirm = clear->gameObject()->AddComponent<SecondPress>();
    confirm->label = clear->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    confirm->idle = "Clear saved settings";
    confirm->armedText = "Press again to clear";
    confirm->action = [] {
        if (auto* gm = GameManager::Instance()) gm->ClearSavedSettings();
    };
    clear->onClick.AddListener([guard = Ref<SecondPress>(confirm)] {
        if (guard) guard->Press();
    });
    ListButton("DevReloadScene", card, 1012, kGreen, Utf8(icons::kRetry), "Reload scene", [] {
        if (auto* gm = GameManager::Instance()) gm->ReloadScene();
    });

    FrameGraphSection(card, 1140);
    AddLineText(Row("Hint", card, {820, 50}, 1460), "Key D, or hold the top-left corner 1.5 s", 32, kMuted);
    return root->gameObject();
}

// ---- the debug stand-ins for full-screen ads ---------------------------------------------------

struct DebugAdLook {
    const char* name;
    const char* title;
    std::string icon;
    Color color;
};

template <typename Panel>
Panel* BuildDebugAd(Transform* canvas, const DebugAdLook& look) {
    constexpr bool kRewarded = std::is_same_v<Panel, Debugs::RewardedDebug>;
    constexpr float kButtonsTop = 640, kButtonStep = 150;
    const Vec2 kButton{640, 120};
    const float skipTop = kRewarded ? kButtonsTop + kButtonStep : kButtonsTop;

    RectTransform* root = NewStretched(look.name, canvas);
    Backdrop(root, 0.94f);
    root->gameObject()->AddComponent<HoldGameInput>();
    auto* panel = root->gameObject()->AddComponent<Panel>();

    // The mark of a stand-in, where real test ads carry theirs, so one is never taken for the
    // other on a screenshot.
    RectTransform* tag = NewRect("DebugTag", root, {0.f, 1.f}, {0.f, 1.f}, {300, 78}, {40, -52});
    Decor(tag, ShapeSprites::RoundedRect(36), kGold, true);
    AddLineText(NewStretched("Label", tag), "DEBUG AD", 38, kInk);

    RectTransform* card = Card("Card", root, {880, skipTop + kButton.y + 60});
    IconBubble(Row("Mark", card, {180, 180}, 64), look.color, look.icon, Color::White());
    AddLineText(Row("Title", card, {800, 80}, 268), look.title, 64, kInk);
    AddLineText(Row("Subtitle", card, {800, 50}, 352), "A debug stand-in, no ad network", 34, kMuted);

    RectTransform* countdown = Row("Countdown", card, {560, 110}, 448);
    Decor(countdown, ShapeSprites::RoundedRect(55), kTrack, true);
    AddLineText(NewRect("Clock", countdown, {0.f, 0.5f}, {0.5f, 0.5f}, {70, 70}, {70, 0}),
                Utf8(icons::kClock), 46, look.color);
    // Written by the panel's first countdown step, before the panel is first drawn.
    panel->m_timeLeftText = AddLineText(NewStretched("TimeLeft", countdown, 90, 0, 30, 0), "", 48, kInk);

    if constexpr (kRewarded)
        panel->m_buttonFinish =
            WideButton("DebugFinish", card, kButtonsTop, kButton, kGreen,
                       std::string(Utf8(icons::kCheck)) + "  Finish: reward", Color::White());
    // Skip is the rewarded panel's second choice and the interstitial's only one.
    panel->m_skipButton =
        kRewarded ? WideButton("DebugSkip", card, skipTop, kButton, kTrack, "Skip", kInk)
                  : WideButton("DebugSkip", card, skipTop, kButton, look.color, "Skip", Color::White());
    return panel;
}

} // namespace

void BuildDeveloperPanel(RectTransform* canvasRoot) {
    const Canvas* game = canvasRoot ? canvasRoot->gameObject()->GetComponent<Canvas>() : nullptr;
    assert(game && "the developer panel is built beside the game's canvas");

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("DebugCanvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->SetReferenceResolution(game->referenceResolution());
    canvas->SetScaleMode(game->scaleMode());
    canvas->SetMatchWidthOrHeight(game->matchWidthOrHeight());
    canvas->SetDrawDepth(kDebugCanvasDepth);
    Transform* ui = canvasGo->transform();

    // Hierarchy order is drawing order: an ad stand-in opened from the panel covers it.
    GameObject* devPanel = BuildDevPanel(ui);
    auto* interstitial = BuildDebugAd<Debugs::InterstitialDebug>(
        ui, {"DebugInterstitialPanel", "Interstitial", Utf8(icons::kPicture), kBlue});
    auto* rewarded = BuildDebugAd<Debugs::RewardedDebug>(
        ui, {"DebugRewardedPanel", "Rewarded video", Utf8(icons::kFilm), kAccent});

    // The manager hides both stand-ins when it wakes.
    auto* manager = GameObject::Create("AdsDebugManager")->AddComponent<Debugs::AdsDebugManager>();
    manager->m_interstitialDebug = interstitial;
    manager->m_rewardedDebug = rewarded;

    auto* toggle = canvasGo->AddComponent<DeveloperPanelToggle>();
    toggle->panel = devPanel;
    devPanel->SetActive(false);
}
