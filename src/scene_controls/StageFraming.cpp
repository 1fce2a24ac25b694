/*
 * Derives the camera's lens afresh from the reference values and the current aspect, never from
 * the lens set last time, so repeated calls don't drift.
 */
#include "scene_controls/StageFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

void StageFraming::Fit() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float aspect = cam->aspect();
    if (cam->orthographic()) {
        float size = orthographicHalfHeight;
        // Half the visible width is size times aspect: a half width of 4 at aspect 0.5 needs size
        // 8.
        if (aspect > 0) size = std::max(size, orthographicHalfWidth / aspect);
        if (size > 0 && cam->orthographicSize() != size) cam->SetOrthographicSize(size);
        return;
    }
    float fov = referenceFieldOfView;
    if (aspect > 0) {
        // At aspect 0.75, 42 degrees becomes about 32.
        const float halfTan = std::tan(glm::radians(referenceFieldOfView) * 0.5f) * referenceAspect / aspect;
        fov = glm::degrees(2.f * std::atan(halfTan));
    }
    if (cam->fieldOfView() != fov) cam->SetFieldOfView(fov);
}
