// Beside the colour counter of the five-pot scene's paint: sets the scene controller's progress
// bar from the texels the counter matches over the current shoe's MaxPaintablePixels, when the
// scene calls UpdateProgressBar (the frame loop never does). The controller is the one on the
// scene object tagged "GameManager".
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class ColorCounter;
class Slider;
} // namespace engine

class GameManager;

class ProgressBarHandler : public engine::MonoBehaviour {
public:
    void Start() override;
    void UpdateProgressBar();

private:
    float paintedPixelsRatio = 0;
    engine::Ref<engine::ColorCounter> paintColorCounter;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<GameManager> gameManager;
};
