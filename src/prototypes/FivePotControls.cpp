#include "prototypes/FivePotControls.h"

#include "platform/paint/ColorCounter.h"
#include "platform/paint/PaintableMesh.h"
#include "prototypes/GameManager.h"
#include "prototypes/ProgressBarHandler.h"

using namespace engine;

namespace prototypes {

void FivePotControls::AimCounterAtShoe() {
    if (!counter || !GameManager::spawnedObject) return;
    auto* paintable = GameManager::spawnedObject->GetComponentInChildren<PaintableMesh>();
    if (paintable && counter->texture() != paintable->paintTexture())
        counter->SetTexture(paintable->paintTexture());
}

void FivePotControls::LateUpdate() {
    if (!gameManager) return;
    gameManager->MoveBrush();
    AimCounterAtShoe();
    const bool playing = GameManager::isGameStarted && !GameManager::isMatchPanelActive;
    if (painter) painter->SetAllowed(playing);
    if (!playing || !counter) return;
    // The reading changes with the paint laid and with the pot picked; refreshing only then keeps
    // the log to one pair of lines per change.
    const std::int64_t count = counter->count();
    const Color color = counter->color();
    if (count != lastCount_ || color != lastColor_) {
        lastCount_ = count;
        lastColor_ = color;
        gameManager->UpdateProgressBar();
    }
    const bool painting = painter && painter->painting();
    if (wasPainting_ && !painting && progressBarHandler && !GameManager::isMatchPanelActive)
        progressBarHandler->UpdateProgressBar();
    wasPainting_ = painting;
}

} // namespace prototypes
