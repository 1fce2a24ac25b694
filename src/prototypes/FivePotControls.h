// The five-pot scene's own controls: what the controller leaves to its scene. Every frame it
// places the brushes (MoveBrush), points the paint's counter at the placed shoe, lets the
// painter paint once the game has started and until the match panel opens, and refreshes the
// progress (UpdateProgressBar) whenever the counter's reading has changed; at the end of each
// stroke the progress handler reports the stroke's texels.
#pragma once
#include <cstdint>

#include "platform/scene/MonoBehaviour.h"
#include "prototypes/PotPainter.h"

class GameManager;
class ProgressBarHandler;

namespace engine {
class ColorCounter;
}

namespace prototypes {

class FivePotControls : public engine::MonoBehaviour {
public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<PotPainter> painter;
    engine::Ref<ProgressBarHandler> progressBarHandler;
    engine::Ref<engine::ColorCounter> counter;

    void LateUpdate() override;

private:
    void AimCounterAtShoe();

    std::int64_t lastCount_ = -1;
    engine::Color lastColor_{-1, -1, -1, -1};
    bool wasPainting_ = false;
};

} // namespace prototypes
