#include "scene_controls/StageFraming.h"

#include <cmath>

#include "platform/base/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

void StageFraming::Fit() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float aspect = cam->aspect();
    float fov = referenceFieldOfView;
    if (aspect > 0) {
        const float halfTan = std::tan(glm::radians(referenceFieldOfView) * 0.5f) * referenceAspect / aspect;
        fov = glm::degrees(2.f * std::atan(halfTan));
    }
    if (cam->fieldOfView() != fov) cam->SetFieldOfView(fov);
}
