/*
 * Recomputes the spot from the main camera's current lens and pose, and leaves it where it was
 * when that camera is missing or orthographic.
 */
#include "scene_controls/VictoryFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

void VictoryFraming::Place() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || cam->orthographic()) return;
    const float halfTan = std::tan(glm::radians(cam->fieldOfView()) * 0.5f);
    if (halfTan <= 0 || heightShare <= 0) return;
    // At distance d the screen is 2 d halfTan high.
    const float distance = std::max(nearestDistance, hopReach / (heightShare * 2.f * halfTan));
    const engine::Transform* eye = cam->transform();
    const float drop = bottomBelowMiddle * 2.f * distance * halfTan;
    transform()->SetPosition(eye->position() + eye->forward() * distance - eye->up() * drop);
}
