/*
 * Sets the controller's progress bar straight from the counter's texel count: 1500 matching texels
 * of a maximum of 6000 give 0.25. Start finds the controller by tag and copies its bar handle, so
 * Start must have run before UpdateProgressBar can do anything.
 */
#include "prototypes/ProgressBarHandler.h"

#include "platform/log/Log.h"
#include "platform/paint/ColorCounter.h"
#include "platform/ui/Slider.h"
#include "prototypes/GameManager.h"
#include "prototypes/PrototypeRules.h"

using namespace engine;

void ProgressBarHandler::Start() {
    if (GameObject* go = GameObject::FindWithTag("GameManager"))
        gameManager = go->GetComponent<GameManager>();
    // The counter must sit on this same object; without it UpdateProgressBar returns early.
    paintColorCounter = gameObject()->GetComponent<ColorCounter>();
    if (gameManager) progressBar = gameManager->progressBar;
}

void ProgressBarHandler::UpdateProgressBar() {
    if (!gameManager || !paintColorCounter || !progressBar) return;
    // The matching texels: the counter's count of its colour, in the unit of MaxPaintablePixels.
    const std::int64_t painted = paintColorCounter->count();
    paintedPixelsRatio = static_cast<float>(painted);
    Log::Line(std::to_string(painted));
    const auto index = static_cast<std::size_t>(GameManager::RandomLevelNumber);
    const float max = index < gameManager->items.size() ? gameManager->items[index].MaxPaintablePixels : 0.f;
    // With no known maximum the bar keeps its last value.
    if (max > 0) progressBar->SetValue(paintedPixelsRatio / max);
    Log::Line(prototypes::NumberText(max));
}
