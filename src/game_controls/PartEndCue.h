// Tells the player that the part under the brush is done: the first frame the brush stands at
// the end of the current part's path (the held run has reached the path's length), the part
// flashes towards a warm glow, a tick pops up over the brush and a light haptic pulses. The part
// itself is still finished only by the release, as always: the cue says when to let go, and
// changes nothing of the painting's steps. Once per part and level.
#pragma once
#include "platform/base/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine
namespace newScripts {
class GameManager;
}
class Levels;

class PartEndCue : public engine::MonoBehaviour {
public:
    // The tick, a UI element of the game canvas (whose world units are screen pixels), hidden
    // until a cue; its canvas group fades it out.
    engine::Ref<engine::RectTransform> tick;
    engine::Ref<engine::CanvasGroup> tickGroup;
    engine::Ref<engine::Canvas> canvas;
    // Canvas units from the brush tip up to the tick's centre.
    float tickRise = 150.f;
    // Seconds the tick stays, the last third fading; seconds of the part's flash.
    float tickSeconds = 0.8f;
    float flashSeconds = 0.35f;
    engine::Color flashColor{1.f, 0.86f, 0.35f, 1.f};
    // How far the part's colour goes towards flashColor at the flash's peak.
    float flashStrength = 0.6f;

    void LateUpdate() override;

private:
    void Cue(newScripts::GameManager& gm);
    void RunFlash(float dt);
    void RunTick(float dt);

    engine::Ref<Levels> cuedLevel_;
    int cuedPart_ = -1;
    engine::MaterialPtr flashed_;
    engine::Color flashBase_;
    float flashTime_ = -1.f, tickTime_ = -1.f;
};
