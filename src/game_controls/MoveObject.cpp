/*
 * Update settles the grab, then drags, then places the markers, so the markers take the position
 * the handle reached in the same frame.
 */
#include "game_controls/MoveObject.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

using engine::Input;
using engine::Vec2;
using engine::Vec3;

void MoveObject::Update() {
    if (Input::GetMouseButtonDown(0)) {
        grabbed_ = false;
        engine::Camera* main = engine::Camera::main();
        engine::RaycastHit hit;
        if (main && engine::Physics::Raycast(main->ScreenPointToRay(Input::mousePosition()), hit) &&
            hit.gameObject() == gameObject())
            Press();
    }
    // Cleared before Drag, so the handle no longer moves in the frame of the release.
    if (!Input::GetMouseButton(0)) grabbed_ = false;
    if (grabbed_) Drag();
    PlaceMarkers();
}

bool MoveObject::PointerWorldPoint(Vec2& out) const {
    engine::Camera* main = engine::Camera::main();
    if (!main) return false;
    const Vec3 p = Input::mousePosition();
    const Vec3 w = main->ScreenToWorldPoint({p.x, p.y, mZCoord});
    out = {w.x, w.y};
    return true;
}

void MoveObject::Press() {
    mZCoord = 1.8f;
    Vec2 at;
    if (!PointerWorldPoint(at)) return;
    const Vec3 own = transform()->position();
    // Keeps the grabbed spot under the pointer: handle at x 0.3 and pointer at 0.5 give -0.2, so a
    // pointer at 0.9 puts the handle at 0.7, and one at 1.2 is clamped to 0.8.
    mOffset = Vec2(own.x, own.y) - at;
    grabbed_ = true;
}

void MoveObject::Drag() {
    Vec2 at;
    if (!PointerWorldPoint(at)) return;
    const float x = std::clamp(at.x + mOffset.x, -0.8f, 0.8f);
    const float y = std::clamp(at.y + mOffset.y, -0.5f, 1.5f);
    transform()->SetPosition({x, y, 1.8f});
}

void MoveObject::PlaceMarkers() {
    const auto* gm = newScripts::GameManager::Instance();
    if (!gm || !gm->CanActiveBrush() || !rayCastStartPoint || !rayCastEndPoint) return;
    engine::Transform* start = rayCastStartPoint->transform();
    const Vec3 own = transform()->position();
    // The start marker keeps its own z, and the end marker's depth is measured from it, not from
    // the handle.
    start->SetPosition({own.x, own.y, start->position().z});
    const Vec3 s = start->position();
    rayCastEndPoint->transform()->SetPosition({s.x, s.y, s.z - 2});
}
