// The resting screen, before the first level of a scene: a shoe of the next open level turning
// slowly on the stage, and a "PLAY" tag beside the random-level button, the one button that
// starts a level from here. The match card waits for a level: the level label, which the
// controller shows as a level starts, brings the card in and takes the shoe and the tag away.
#include "content/shoes/ShoeStage.h"
#include "core/GameManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/ActiveOnShow.h"
#include "scenes/Screens.h"
#include "scenes/ShowroomSpin.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// The level a random pick would prefer: the first one not yet completed of the owned
// categories, else the first owned one.
const LevelTemplate* NextOpenLevel(const GameManager& gm) {
    const LevelTemplate* fallback = nullptr;
    for (const auto& c : gm.categories) {
        if (!c || !c->CategorieIsUnlock()) continue;
        for (const auto& l : c->levels) {
            if (!l) continue;
            if (!l->LevelIsCompleted()) return &l;
            if (!fallback) fallback = &l;
        }
    }
    return fallback;
}

GameObject* RestingShoe(const GameManager& gm) {
    const LevelTemplate* level = NextOpenLevel(gm);
    if (!level || !(*level)->shoes3D) return nullptr;
    GameObject* stand = GameObject::Create("RestingShoe");
    stand->transform()->SetPosition(content::kShoeStagePosition);
    stand->transform()->SetEulerAngles({0.f, content::kShoeStageYawDegrees, 0.f});
    stand->AddComponent<content::ShowroomSpin>()->degreesPerSecond = 30.f;
    GameObject* shoe = Instantiate((*level)->shoes3D);
    if (shoe) shoe->transform()->SetParent(stand->transform(), false);
    return stand;
}

// A pill pointing at the button, pulsing. It is part of the button: its face takes the press
// and the button is its nearest press handler, so a press anywhere on the tag presses the
// button, tag and button together one large target.
GameObject* PlayTag(Button* start) {
    const Vec2 size{320, 124};
    RectTransform* tag = Box("PlayTag", start->transform(), {0, 0.5f}, size, {-16, 0}, {1, 0.5f});
    Decor(Box("Shadow", tag, {0.5f, 0.5f}, size, {0, -6}), ShapeSprites::RoundedRect(62),
          Color(0, 0, 0, 0.18f), true);
    AddImage(tag, ShapeSprites::RoundedRect(62), kAccent, true);
    Label(tag, "Label", "PLAY " + Utf8(icons::kChevronRight), 58, Color::White())
        ->SetShadow(WithAlpha(kShade, 0.3f), {0, -3});
    Tween::Scale(tag, 1.08f, 0.55f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    return tag->gameObject();
}

} // namespace

void BuildRestingScreen(GameManager& gm) {
    if (!gm.levelCountBG) return;
    auto* reveal = gm.levelCountBG->AddComponent<ActiveOnShow>();
    reveal->active = true;
    // The match card and the retry button wait for a level: with none there is nothing to
    // retry.
    GameObject* retry = gm.retryButton ? gm.retryButton->gameObject() : nullptr;
    for (GameObject* waits : {gm.m_matchPanel.get(), retry})
        if (waits) {
            reveal->targets.emplace_back(waits);
            waits->SetActive(false);
        }
    auto* leave = gm.levelCountBG->AddComponent<ActiveOnShow>();
    if (GameObject* shoe = RestingShoe(gm)) leave->targets.emplace_back(shoe);
    if (gm.buttonPlayRandomLevel) leave->targets.emplace_back(PlayTag(gm.buttonPlayRandomLevel.get()));
}

} // namespace scenes
