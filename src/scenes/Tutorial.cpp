// The first-time tutorial's hints, over the game view and under every popup. The thumb of a
// player holding a phone lands low in the middle of the screen, under the shoe: the hand and its
// press marker sit there with their caption just above. While the brush runs the eye is on the
// shoe, so the hold and release captions sit right above it, near the brush but never over it.
// Nothing here takes a press: the hints only show what the game's own pointer reading does.
#include "core/FTUE.h"
#include "core/GameManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// The thumb's spot, from the screen's centre: below the shoe, above the colour panel.
constexpr Vec2 kThumb{0, -280};
constexpr Vec2 kCaption{0, -120};
constexpr Vec2 kAboveShoe{0, 330};

CanvasGroup* Hint(const std::string& name, RectTransform* overlay, Vec2 pos, Vec2 size) {
    RectTransform* rt = Box(name, overlay, {0.5f, 0.5f}, size, pos);
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    return group;
}

// A dark pill with a white caption: readable over any shoe and background.
void Caption(RectTransform* hint, const std::string& text, Color accent) {
    Decor(Fill("Back", hint), ShapeSprites::RoundedRect(50), WithAlpha(kShade, 0.82f), true);
    Decor(Box("Dot", hint, {0, 0.5f}, {28, 28}, {50, 0}), ShapeSprites::Circle(64), accent);
    auto* label = Label(Fill("Text", hint, 80, 0, 30, 0), "Label", text, 50, Color::White());
    label->SetShadow(Color(0, 0, 0, 0.35f), {0, -3});
}

} // namespace

void BuildTutorial(GameManager& gm, const GameCanvas& ui) {
    RectTransform* overlay = Fill("FTUE", ui.gameView);
    auto* ftue = overlay->gameObject()->AddComponent<FTUE>();

    // The press marker: a ring that swells where the thumb goes.
    CanvasGroup* press = Hint("Press", overlay, kThumb, {190, 190});
    Decor(Fill("Glow", press->transform()), ShapeSprites::Circle(128), WithAlpha(kAccent, 0.22f));
    Decor(Fill("Ring", press->transform()), ShapeSprites::Ring(128, 12), kAccent);
    // The caption breathes with the marker: the hand's own press would squeeze it.
    Caption(Box("Caption", press->transform(), {0.5f, 0.5f}, {640, 100}, kCaption - kThumb), "Press and hold",
            kAccent);

    // The hand presses down on the marker: its fingertip (the glyph's top left) sits on it.
    CanvasGroup* hand = Hint("Hand", overlay, kThumb + Vec2(50, -90), {220, 220});
    RectTransform* handRt = static_cast<RectTransform*>(hand->transform());
    handRt->SetPivot({0.3f, 0.9f});
    auto* glyph = Label(handRt, "Icon", Utf8(icons::kHandPointer), 180, Color::White());
    glyph->SetOutline(kInk, 6);

    CanvasGroup* hold = Hint("Hold", overlay, kAboveShoe, {640, 100});
    Caption(static_cast<RectTransform*>(hold->transform()), "Keep holding...", kGold);
    CanvasGroup* release = Hint("Release", overlay, kAboveShoe, {640, 100});
    Caption(static_cast<RectTransform*>(release->transform()), "Release now!", kGreen);

    ftue->hand = hand;
    ftue->press = press;
    ftue->hold = hold;
    ftue->release = release;
    gm.ftueManager = ftue;
}

} // namespace scenes
