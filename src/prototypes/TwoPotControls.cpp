/*
 * Turns the count of unpainted texels into a progress value each frame, measured against the first
 * count it could read. It depends on the shoe and the level index the game manager chose, and
 * stops writing once the match panel is open.
 */
#include "prototypes/TwoPotControls.h"

#include "platform/paint/ColorCounter.h"
#include "platform/ui/Slider.h"
#include "prototypes/sneakers/GameManager.h"

using namespace engine;

namespace prototypes {

void TwoPotControls::LateUpdate() {
    if (!gameManager) return;
    Sneakers::GameManager& gm = *gameManager;
    if (painter) painter->SetAllowed(!gm.matchPanelOpen());
    if (gm.matchPanelOpen() || !gm.spawnedObject || !gm.progressBar) return;
    const auto* primer = gm.spawnedObject->GetComponent<ColorCounter>();
    const auto index = static_cast<std::size_t>(Sneakers::GameManager::selectedLevel);
    if (!primer || index >= gm.items.size() || gm.items[index].MaxPaintablePixels <= 0) return;
    const std::int64_t unpainted = primer->count();
    // Taken once, while the field is still negative. With a first count of 1000, 600 texels left
    // and a maximum of 800, the bar gets 400 / 800 = 0.5.
    if (shoeTexels_ < 0) shoeTexels_ = unpainted;
    gm.progressBar->SetValue(static_cast<float>(shoeTexels_ - unpainted) /
                             gm.items[index].MaxPaintablePixels);
}

} // namespace prototypes
