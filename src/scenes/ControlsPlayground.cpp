/*
 * Switches the playground between its four controls and tends the live one each frame. The mode
 * changes only in SetMode, which Start calls with the default and the mode buttons with their own.
 * LateUpdate holds the brush body to the plane z = 0 whatever the mode.
 */
#include "scenes/ControlsPlayground.h"

#include "game_controls/MoveObject.h"
#include "game_controls/RotateSceneObjects.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene_controls/BrushHandler.h"
#include "scene_controls/RotateObject.h"

namespace {

struct ModeText {
    const char* name;    // in the log
    const char* caption; // over the playground
};

// In the order of ControlsPlayground::Mode.
constexpr ModeText kModes[] = {{"drag", "Drag the shoe around"},
                               {"swipe", "Swipe sideways to turn the shoe"},
                               {"spin", "Hold and move sideways to spin it"},
                               {"brush", "Drag the brush; let go and it slides"}};

} // namespace

// Applies the whole state even when m is already the mode; Start relies on this to set up Drag.
// The swipe component is not disabled here: the static switch and the test in Update gate it.
void ControlsPlayground::SetMode(Mode m) {
    mode_ = m;
    if (drag) drag->SetEnabled(m == Mode::Drag);
    if (spin) spin->SetEnabled(m == Mode::Spin);
    if (brushHandler) brushHandler->SetEnabled(m == Mode::Brush);
    RotateSceneObjects::enableRotation = m == Mode::Swipe;
    if (speedButtons) speedButtons->SetActive(m == Mode::Spin);
    if (caption) caption->SetText(kModes[static_cast<int>(m)].caption);
    const auto live = static_cast<std::size_t>(m);
    if (modeMarker && live < modeButtons.size() && modeButtons[live]) {
        const auto* button = static_cast<engine::RectTransform*>(modeButtons[live]->transform());
        // Only x is taken from the button, so the marker keeps its own height: for Spin, index 2,
        // it moves to (2 - 1.5) * 250 = 125.
        engine::Vec2 at = modeMarker->anchoredPosition();
        at.x = button->anchoredPosition().x;
        modeMarker->SetAnchoredPosition(at);
    }
    engine::Log::Line(std::string("Controls: ") + kModes[static_cast<int>(m)].name);
}

void ControlsPlayground::Update() {
    // The swipe control has no frame step of its own: whoever wants swipes runs it.
    if (mode_ == Mode::Swipe && swipe) swipe->RotateThings();
}

void ControlsPlayground::LateUpdate() {
    if (!brush) return;
    engine::Transform* t = brush->transform();
    const engine::Vec3 p = t->position();
    if (p.z != 0) t->SetPosition({p.x, p.y, 0});
    // Resetting the position alone would leave the z speed to carry the body off the plane again;
    // x and y keep their motion.
    const engine::Vec3 v = brush->velocity();
    if (v.z != 0) brush->SetVelocity({v.x, v.y, 0});
}

void ControlsPlayground::OnDestroy() {
    // The swipe switch is shared by every scene: the game's brush control owns it there.
    RotateSceneObjects::enableRotation = false;
}
