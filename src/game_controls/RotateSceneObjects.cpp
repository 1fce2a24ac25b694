/*
 * Turns the object by a fixed angle per call, taking only the direction from the touch.
 */
#include "game_controls/RotateSceneObjects.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"

bool RotateSceneObjects::autoRotateObjectsAtLevelClear = false;
// Shared by all instances and off until the brush control sets it; Start leaves it as it is.
bool RotateSceneObjects::enableRotation = false;

void RotateSceneObjects::Start() { autoRotateObjectsAtLevelClear = false; }

void RotateSceneObjects::RotateThings() {
    const auto* gm = newScripts::GameManager::Instance();
    if ((gm && gm->isLevelCompleted) || engine::Input::touchCount() == 0) return;
    touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began)
        oldTouchPosition = touch.position;
    else if (touch.phase == engine::TouchPhase::Moved)
        NewTouchPosition = touch.position;
    // Only the sign counts: a touch from x 100 to 140 gives -40 and turns by -28 degrees at the
    // default speed, as would one to 101.
    const float dx = oldTouchPosition.x - NewTouchPosition.x;
    if (dx < 0 && enableRotation)
        RotateRight();
    else if (dx > 0 && enableRotation)
        RotateLeft();
}

void RotateSceneObjects::RotateRight() {
    transform()->Rotate(engine::kUp, keepRotateSpeed * -2.8f, engine::Space::World);
}

void RotateSceneObjects::RotateLeft() {
    transform()->Rotate(engine::kUp, keepRotateSpeed * 2.8f, engine::Space::World);
}
