// The cue at the end of a part's path: a tick that pops up over the brush, on the game view,
// driven by PartEndCue with the part's flash and a light haptic. Beside the brush, the colour
// aid's badge of the current part's mark.
#include "game_controls/ColourAid.h"
#include "game_controls/PartEndCue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

void BuildPaintCues(const GameCanvas& ui) {
    RectTransform* tick = Box("PartDoneTick", ui.gameView, {0.5f, 0.5f}, {116, 116}, {0, 0});
    Decor(Box("Shadow", tick, {0.5f, 0.5f}, {116, 116}, {0, -6}), ShapeSprites::Circle(128),
          Color(0, 0, 0, 0.2f));
    Decor(tick, ShapeSprites::Circle(128), kGreen);
    Label(tick, "Icon", Utf8(icons::kCheck), 60, Color::White());
    // Over the game view, never in the way of a press.
    auto* group = tick->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    tick->gameObject()->SetActive(false);

    auto* cue = GameObject::Create("PartEndCue")->AddComponent<PartEndCue>();
    cue->tick = tick;
    cue->tickGroup = group;
    cue->canvas = ui.canvas;

    RectTransform* badge = AidBadge(ColourAid::kBrushMarkName, ui.gameView, {0.5f, 0.5f}, 92, {0, 0});
    if (GameObject* aid = GameObject::Find("ColourAid"))
        if (auto* driver = aid->GetComponent<ColourAid>()) driver->brushBadge = badge->gameObject();
}

} // namespace scenes
