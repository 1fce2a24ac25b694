// The match panel under the top bar: the target picture beside the match bar, whose three stars
// light as the shoe is covered.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Stars.h"
#include "game_controls/ColourAid.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

Image* MatchBar(RectTransform* back) {
    RectTransform* fillRt = Fill("ProgressBarInGame", back, 6, 6, 6, 6);
    auto* fill =
        Decor(fillRt, ShapeSprites::HorizontalGradient({0.55f, 0.45f, 1.f, 1.f}, {1.f, 0.42f, 0.7f, 1.f}),
              Color::White());
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
    fill->SetFillAmount(0);
    fillRt->gameObject()->SetActive(false);
    return fill;
}

// Placed at the bar's star windows: 0.3, the middle of 0.6 to 0.75, and past 0.95.
std::vector<Ref<Stars>> StarsOn(RectTransform* back) {
    std::vector<Ref<Stars>> stars;
    const float at[3] = {0.3f, 0.675f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        RectTransform* s = Box("Star" + std::to_string(i), back, {at[i], 0.5f}, {78, 78}, {0, 0});
        Decor(Box("Outline", s, {0.5f, 0.5f}, {92, 92}, {0, 0}), ShapeSprites::Star(128), Color::White());
        auto* star = s->gameObject()->AddComponent<Stars>();
        star->image = Decor(Fill("Fill", s), ShapeSprites::Star(128), Color(0.72f, 0.73f, 0.8f, 1.f));
        // The card is hidden until a level starts, and the start resets the stars before their
        // first frame: the unlit colour must be right before then.
        star->initialColor = star->image->color();
        stars.emplace_back(star);
    }
    return stars;
}

} // namespace

void BuildMatchPanel(GameManager& gm, const GameCanvas& ui) {
    RectTransform* panel = Card("MatchPanel", ui.gameView, {0.5f, 1}, {960, 250}, {0, -300}, 40);
    RectTransform* frame = Box("TargetFrame", panel, {0, 0.5f}, {220, 220}, {125, 0});
    Decor(frame, ShapeSprites::RoundedRect(30), Color(0.93f, 0.94f, 0.98f, 1.f), true);
    auto* picture = Fill("MatchSneakerImage", frame, 6, 6, 6, 6)->gameObject()->AddComponent<RawImage>();
    picture->SetRaycastTarget(false);
    // The colour aid's marks over the parts, one for each part a level can have (a shoe kind has
    // 3 to 8); the aid places them on the level's parts.
    for (int i = 0; i < 8; ++i)
        AidBadge(ColourAid::kPictureMarkName + std::to_string(i), picture->transform(), {0.5f, 0.5f}, 52,
                 {0, 0});
    AddLineText(Box("MatchTitle", panel, {0, 1}, {600, 70}, {560, -58}), "MATCH THE LOOK", 40, kInk,
                TextAnchor::MiddleLeft);
    RectTransform* back = Box("ProgressBarBack", panel, {0, 0}, {620, 56}, {560, 78});
    Decor(back, ShapeSprites::RoundedRect(28), Color(0.88f, 0.89f, 0.94f, 1.f), true);
    gm.m_matchPanel = panel->gameObject();
    gm.matchSneakerImage = picture;
    gm.progressBarInGame = MatchBar(back);
    gm.stars = StarsOn(back);
}

} // namespace scenes
