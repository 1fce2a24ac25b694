// The notice that saves cannot reach the device (a read-only or unusable store): shown once a run,
// below the match card, and gone by itself, so a player knows before they earn anything that this
// run's progress will not be kept. In the same place, the notice that saves are failing now (a
// full disk): shown for as long as they fail, in every scene, and gone once one succeeds.
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "scene_controls/SaveFailureNotice.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {
// The scene is built again for every level: once a run is enough.
bool told = false;

void BuildSaveFailureNotice(const GameCanvas& ui) {
    RectTransform* holder = Box("SaveFailureNotice", ui.gameView, {0.5f, 1}, {900, 96}, {0, -500});
    auto* notice = holder->gameObject()->AddComponent<SaveFailureNotice>();
    RectTransform* card = Fill("SaveFailureCard", holder);
    Decor(card, ShapeSprites::RoundedRect(48), kDanger, true);
    notice->label = Label(card, "SaveFailureText", "", 38, Color::White());
    notice->card = card->gameObject();
    card->gameObject()->SetActive(false);
}

} // namespace

void ForgetSaveNoticeShown() { told = false; }

void BuildSaveNotice(const GameCanvas& ui) {
    BuildSaveFailureNotice(ui);
    const std::string& problem = PlayerPrefs::store().saveProblem();
    if (told || problem.empty()) return;
    told = true;
    RectTransform* card = Box("SaveNotice", ui.gameView, {0.5f, 1}, {900, 96}, {0, -500});
    Decor(card, ShapeSprites::RoundedRect(48), kDanger, true);
    Label(card, "SaveNoticeText", problem, 38, Color::White());
    auto* group = card->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tween::Alpha(group, 0.f, 0.6f).SetDelay(6.f).OnComplete([object = Ref<GameObject>(card->gameObject())] {
        if (object) object->SetActive(false);
    });
}

} // namespace scenes
