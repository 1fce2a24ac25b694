// The privacy notice of a first start, on a canvas of its own over the game, its popups and the
// models and coins drawn over them, so nothing crosses it; until it is accepted it takes every
// press meant for the game's buttons, and the painting of the tutorial's level under it waits.
#include "analytics/BrantPrivacy.h"
#include "game_controls/HoldGameInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// Over the game canvas (50), the models on it (60) and the coin camera (70); under the debug
// panel (900) and the SDK's test ads (1000).
constexpr float kPrivacyCanvasDepth = 80;

// What the game keeps and records, and nothing more: progress in the saved settings on the
// device, the game's and the ads' events in the event log beside it, test ads only.
constexpr const char* kNoticeEn =
    "Solemark saves your progress on this phone: your coins, the levels you have finished, the "
    "shoes you own and your settings.\n\n"
    "To see how the game is played, it also records game events (a level started, finished or "
    "left, a daily reward claimed) and ad events (an ad asked for, shown, closed or rewarded). "
    "In this version these records stay in a file on this phone, and every ad is a test ad.\n\n"
    "Solemark never asks for your name, your contacts or your location.";

} // namespace

void BuildPrivacyNotice() {
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("PrivacyCanvas");
    canvasGo->AddComponent<Canvas>()->SetDrawDepth(kPrivacyCanvasDepth);
    RectTransform* root = Fill("BrantPrivacy", canvasGo->transform());
    auto* privacy =
        root->gameObject()->AddComponent<Com::Brantwell::Plexa::BrantSettings::Privacy::BrantPrivacy>();

    RectTransform* panel = Fill("PrivacyPanel", root);
    AddImage(Box("Dim", panel, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.85f));
    RectTransform* card = Card("Card", panel, {0.5f, 0.5f}, {960, 1240}, {0, 40}, 56);
    RectTransform* badge = Box("Badge", card, {0.5f, 1}, {170, 170}, {0, 0});
    Decor(badge, ShapeSprites::Circle(128), kAccent);
    Label(badge, "Icon", Utf8(icons::kLock), 80, Color::White());
    AddLineText(Box("Title", card, {0.5f, 1}, {860, 90}, {0, -160}), "Your privacy", 72, kInk);
    auto* text = AddText(Box("PrivacyText", card, {0.5f, 1}, {840, 700}, {0, -590}), "", 42, kInk,
                         TextAnchor::UpperLeft);
    privacy->m_privacyText = text;
    privacy->m_privacyEn = kNoticeEn;
    privacy->m_privacyAccept =
        PillButton("ButtonAcceptPrivacy", card, {0.5f, 0}, {600, 160}, {0, 130}, kGreen, "ACCEPT");
    privacy->m_container = panel->gameObject();
    panel->gameObject()->AddComponent<HoldGameInput>();
    panel->gameObject()->SetActive(false);
}

} // namespace scenes
