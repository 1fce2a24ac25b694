/*
 * Opens and closes a developer panel by a key or by a long, still press in the top left corner of
 * the screen. Update polls both gestures and flips the panel when either fires; nothing responds
 * until the static allowed flag is set.
 */
#include "scene_controls/DeveloperPanelToggle.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

using engine::Input;
using engine::Screen;

bool DeveloperPanelToggle::allowed = false;

bool DeveloperPanelToggle::isOpen() const { return panel && panel->activeSelf(); }

void DeveloperPanelToggle::Open() {
    if (!allowed || !panel || panel->activeSelf()) return;
    panel->SetActive(true);
    engine::Log::Line("DeveloperPanel: open");
}

// Works whatever allowed says, so a panel that is already open can still be closed from code.
void DeveloperPanelToggle::Close() {
    if (panel) panel->SetActive(false);
}

void DeveloperPanelToggle::Update() {
    if (!allowed) return;
    // Both are read every frame: the corner's hold is followed across frames and must see each
    // one, whatever the keyboard does.
    const bool keyPressed = Input::GetKeyDown(key);
    const bool cornerHeld = CornerHeldLongEnough();
    if (!keyPressed && !cornerHeld) return;
    if (isOpen())
        Close();
    else
        Open();
}

// Follows one press across frames and returns true in a single frame, once it has lasted
// holdSeconds.
bool DeveloperPanelToggle::CornerHeldLongEnough() {
    const auto width = static_cast<float>(Screen::width());
    const engine::Vec3 p = Input::mousePosition();
    const engine::Vec2 at{p.x, p.y};
    if (Input::GetMouseButtonDown(0)) {
        // The corner is a square sized by the width alone: with a share of 0.1 on a 1000 by 2000
        // screen, x must be at most 100 and y at least 1900.
        const float side = cornerShare * width;
        // Screen positions have their origin at the bottom left.
        holding_ = at.x <= side && at.y >= static_cast<float>(Screen::height()) - side;
        heldSeconds_ = 0.f;
        pressedAt_ = at;
        return false;
    }
    if (!holding_) return false;
    // Drift is measured from where the press began, so a slow slide ends the hold too.
    if (!Input::GetMouseButton(0) || glm::length(at - pressedAt_) > stillShare * width) {
        holding_ = false;
        return false;
    }
    // Unscaled time keeps the hold counting while the game's time is slowed or paused.
    heldSeconds_ += engine::Time::unscaledDeltaTime();
    if (heldSeconds_ < holdSeconds) return false;
    // Cleared so that a finger left down does not flip the panel again; a new press is needed.
    holding_ = false;
    return true;
}
