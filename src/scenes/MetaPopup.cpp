// The new-shoe popup, over the victory screen once the meta bar is full: the locked preview of
// the next category spins over light rays, with the offer to unlock it for a video or lose it.
// The whole popup grows from nothing (its scale tweens from 0 to 1), so it is laid out round
// the screen's centre.
#include "core/GameManager.h"
#include "game_controls/HoldGameInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/BuiltOnFirstUse.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/ShowcaseStage.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// The lit stage inside the card: rays spinning behind the preview, clipped to the stage.
void PreviewStage(GameManager& gm, RectTransform* card) {
    const ShowcaseStage shown =
        BuildShowcaseStage(card, {.spawnName = "MetaSpawnPoint", .size = {860, 700}, .position = {0, -420}});
    gm.Radial = shown.rays;
    gm.MetaSpawnPoint = shown.spawn;
    RectTransform* lock = Box("Lock", shown.stage, {1, 1}, {110, 110}, {-70, -70});
    Decor(lock, ShapeSprites::Circle(128), kInk);
    Label(lock, "Icon", Utf8(icons::kLock), 56, kGold);
}

void Offer(GameManager& gm, RectTransform* card) {
    AddLineText(Box("Caption", card, {0.5f, 0}, {860, 70}, {0, 400}), "Watch a video to unlock it!", 46,
                kInk);
    Button* unlock = PillButton("ButtonMetaReward", card, {0.5f, 0}, {640, 160}, {0, 260}, kGreen,
                                Utf8(icons::kVideo) + "  UNLOCK");
    gm.ButtonMetaReward = unlock;
    gm.ButtonMetaRewardCanvasGroup = unlock->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* loseRt = Box("ButtonMetaLoseIt", card, {0.5f, 0}, {360, 96}, {0, 100});
    // A quiet text button: the offer is the point of the popup.
    Image* face = AddImage(loseRt, ShapeSprites::RoundedRect(48), WithAlpha(kTrack, 0.f), true);
    auto* lose = loseRt->gameObject()->AddComponent<Button>();
    lose->SetTargetGraphic(face);
    lose->SetPressScale(0.94f);
    Label(loseRt, "Label", "Lose it", 42, kMuted);
    gm.ButtonMetaLoseIt = lose;
    gm.ButtonMetaLoseItCanvasGroup = lose->gameObject()->AddComponent<CanvasGroup>();
}

} // namespace

// The dim, the card, its ribbon, the preview stage and the offer, made the first time the popup
// opens (BuiltOnFirstUse): a scene that never fills the meta bar never makes them.
void MetaPopupContents(GameManager& gm, RectTransform* popup) {
    // Larger than any screen, so the dim still covers it while the popup grows; it takes every
    // press meant for the victory screen under it.
    AddImage(Box("Dim", popup, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.72f));
    RectTransform* card = Card("Card", popup, {0.5f, 0.5f}, {940, 1220}, {0, 60}, 56);
    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {640, 140}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(70), kAccent, true);
    auto* title = Label(ribbon, "Title", "NEW SHOE!", 84, Color::White());
    title->SetOutline(Darker(kAccent, 0.6f), 5);
    PreviewStage(gm, card);
    Offer(gm, card);
}

void BuildMetaPopup(GameManager& gm, const GameCanvas& ui) {
    RectTransform* popup = Fill("MetaPopUp", ui.root);
    gm.MetaPopUp = popup->gameObject()->AddComponent<CanvasGroup>();
    popup->gameObject()->AddComponent<HoldGameInput>();
    BuiltOnFirstUse::Give(popup, &gm, [](GameManager& owner, RectTransform* root) {
        MetaPopupContents(owner, root);
        owner.BindMetaButtons();
    });
    // The level popup's locked tiles wear it too, so it is made with the scene.
    gm.lockMaterial = Material::Create(ShaderKind::Lock, "Lock");
    // Draws the preview over the game canvas, lined up with it.
    BuildShowcaseCamera(ui.canvas, "MetaPreviewCamera", GameManager::kPreviewLayer, kOverlayCameraTag);
}

} // namespace scenes
