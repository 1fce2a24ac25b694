#include "scenes/ShowroomFraming.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace content {

void ShowroomFraming::Fit() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float aspect = cam->aspect();
    if (!(aspect > 0)) return;
    const float between = 1 - titleShare - bottomShare;
    const float half =
        std::max((gridSize.y + 2 * margin) / (2 * between), (gridSize.x + 2 * margin) / (2 * aspect));
    if (cam->orthographicSize() != half) cam->SetOrthographicSize(half);
    // The grid sits in the middle of what the two bands leave, so the view's centre is off it.
    engine::Vec3 p = transform()->position();
    p.x = gridCenter.x;
    p.y = gridCenter.y + (titleShare - bottomShare) * half;
    transform()->SetPosition(p);
}

} // namespace content
