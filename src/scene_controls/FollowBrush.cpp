/*
 * Looks the brush up once at start, then copies its x and y every frame, dropping its depth.
 */
#include "scene_controls/FollowBrush.h"

#include "platform/scene/GameObject.h"

void FollowBrush::Start() { brush = engine::GameObject::FindWithTag("Brush"); }

void FollowBrush::Update() {
    if (!brush) return;
    const engine::Vec3 b = brush->transform()->position();
    paintLocation = {b.x, b.y, 0};
    transform()->SetPosition(paintLocation);
}
