// The controls playground's switchboard (`--scene controls`): the game's drag, swipe and spin
// controls and its physics brush all read the same finger, so one of them is live at a time,
// chosen by the buttons along the bottom. It also keeps the physics brush on its board: the
// brush's fake gravity (ForceController) pulls it along the board and a little into it, and
// nothing else stops it going through.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class Rigidbody;
class Text;
} // namespace engine
class BrushHandler;
class MoveObject;
class RotateObject;
class RotateSceneObjects;

class ControlsPlayground : public engine::MonoBehaviour {
public:
    enum class Mode { Drag, Swipe, Spin, Brush };

    engine::Ref<MoveObject> drag;
    engine::Ref<RotateSceneObjects> swipe;
    engine::Ref<RotateObject> spin;
    engine::Ref<BrushHandler> brushHandler;
    engine::Ref<engine::Rigidbody> brush;
    // What the live mode does, said over the playground.
    engine::Ref<engine::Text> caption;
    // The spin's speed buttons, shown in the spin mode only.
    engine::Ref<engine::GameObject> speedButtons;
    // The mode buttons, in the order of Mode, and the mark put under the live one.
    std::vector<engine::Ref<engine::Button>> modeButtons;
    engine::Ref<engine::RectTransform> modeMarker;

    Mode mode() const { return mode_; }
    void SetMode(Mode m);

    void Start() override { SetMode(mode_); }
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Mode mode_ = Mode::Drag;
};
