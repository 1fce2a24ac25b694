/*
 * Rewrites the camera's enabled state every frame; a cover hidden through its parent counts as
 * hidden.
 */
#include "scene_controls/CameraOffWhileShown.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

void CameraOffWhileShown::LateUpdate() {
    if (camera && cover) camera->SetEnabled(!cover->activeInHierarchy());
}
