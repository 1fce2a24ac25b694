/*
 * Each frame first pulls the brush back inside its bounds, then lets the first touch drive the
 * rigid body. The offset stored when the touch begins is used by every later move of that touch,
 * and the end of the touch clears the velocity.
 */
#include "scene_controls/BrushHandler.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

using engine::Vec3;

void BrushHandler::Start() { rb = brush ? brush->GetComponent<engine::Rigidbody>() : nullptr; }

void BrushHandler::Update() {
    if (brush) {
        engine::Transform* t = brush->transform();
        const Vec3 p = t->position();
        t->SetPosition({std::clamp(p.x, -2.2f, 2.2f), std::clamp(p.y, -2.2f, 2.2f), p.z});
    }
    if (engine::Input::touchCount() == 0 || !myCamera) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const Vec3 world = myCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    switch (touch.phase) {
    case engine::TouchPhase::Began: {
        const Vec3 own = transform()->position();
        // Keeping the offset stops a jump to the finger: with the touch at x 1.5 and this object
        // at 1.0 it is 0.5, so a finger at 2.0 asks for 1.5.
        deltaX = world.x - own.x;
        deltaY = world.y - own.y;
        break;
    }
    case engine::TouchPhase::Moved:
        if (rb) rb->MovePosition({world.x - deltaX, world.y - deltaY, 0});
        break;
    case engine::TouchPhase::Ended:
        if (rb) rb->SetVelocity(Vec3(0));
        break;
    default:
        break;
    }
}
