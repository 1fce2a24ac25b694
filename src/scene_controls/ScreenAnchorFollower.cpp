#include "scene_controls/ScreenAnchorFollower.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void ScreenAnchorFollower::Follow() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !anchor) return;
    // An overlay canvas's world space is screen pixels, so the centre is already a screen point.
    const engine::Vec3 screen = anchor->WorldCenter();
    transform()->SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, distance}));
}
