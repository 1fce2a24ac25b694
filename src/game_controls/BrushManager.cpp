/*
 * Sets the touch marker before it runs the line test, so the marker follows the flag the previous
 * frame left, while the brush and the swipe permission follow this frame's hit.
 */
#include "game_controls/BrushManager.h"

#include "core/GameManager.h"
#include "game_controls/RotateSceneObjects.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

void BrushManager::LateUpdate() {
    const auto* gm = newScripts::GameManager::Instance();
    const bool canPaint = gm && gm->CanActiveBrush();
    if (brushTouchPoint) {
        const bool show = canPaint && engine::Input::GetMouseButton(0) && displayBrushTouchPoint &&
                          !gm->isLevelCompleted && !gm->onShop;
        if (brushTouchPoint->activeSelf() != show) brushTouchPoint->SetActive(show);
    }
    // The marker is handled above this exit, so it still hides when painting stops being allowed.
    if (!canPaint || !raycastStartPoint || !raycastEndPoint) return;

    engine::RaycastHit found;
    if (engine::Physics::Linecast(raycastStartPoint->position(), raycastEndPoint->position(), found)) {
        hit = found;
        displayBrushTouchPoint = true;
        RotateSceneObjects::enableRotation = false;
        if (brush) {
            brush->SetPosition(hit.point);
            brush->SetForward(hit.normal);
        }
        return;
    }
    displayBrushTouchPoint = false;
    RotateSceneObjects::enableRotation = true;
    // Only the rotation is reset; the position stays at the last contact.
    if (brush) brush->SetRotation(engine::Quat(1, 0, 0, 0));
}
