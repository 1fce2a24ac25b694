/*
 * Decides each frame whether the pointer is painting and sets up the hit source and touch ring to
 * match. LateUpdate casts the pointer's ray at the shoe, combines the result with the scene's
 * permission and the origin of the press, and publishes it through painting(). ShowPaintColor then
 * runs whether or not a stroke is under way, so a newly picked pot shows at once.
 */
#include "prototypes/PotPainter.h"

#include "platform/input/Input.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace prototypes {

namespace {
// Far enough to cross the whole stage from any point of the camera path.
constexpr float kRayLength = 100.f;
} // namespace

void PotPainter::LateUpdate() {
    // Judged only when the button goes down: a press that starts on a button and slides onto the
    // shoe paints nothing until the next press.
    if (Input::GetMouseButtonDown(0)) {
        const EventSystem* events = EventSystem::current();
        pressBeganOnUi_ = events && events->IsPointerOverGameObject();
    }
    Camera* cam = Camera::main();
    RaycastHit hit;
    bool onShoe = false;
    Ray ray;
    if (cam) {
        ray = cam->ScreenPointToRay(Input::mousePosition());
        onShoe = Physics::Raycast(ray, hit, kRayLength, layerMask);
    }
    painting_ = allowed_ && Input::GetMouseButton(0) && !pressBeganOnUi_ && onShoe;
    if (hitSource) {
        if (painting_) {
            // The segment runs along the pointer's ray, so the paint lands under the finger.
            if (hitSource->pointA) hitSource->pointA->SetPosition(ray.origin);
            if (hitSource->pointB) hitSource->pointB->SetPosition(ray.GetPoint(kRayLength));
        } else {
            hitSource->ResetConnector();
        }
        // Enabled only after both points are placed, so the source starts from this frame's ray
        // and not the last stroke's.
        hitSource->SetEnabled(painting_);
    }
    if (touchPoint) {
        touchPoint->SetActive(painting_);
        if (painting_) {
            // The small lift along the normal keeps the ring from lying exactly in the shoe's
            // surface.
            touchPoint->transform()->SetPosition(hit.point + hit.normal * 0.01f);
            touchPoint->transform()->SetRotation(FromToRotation(kUp, hit.normal));
            // A sphere radius of 0.3 with a touchPointRadius of 0.15 gives a scale of 2. The check
            // avoids dividing by zero.
            if (sphere && touchPointRadius > 0)
                touchPoint->transform()->SetLocalScale(Vec3(sphere->radius() / touchPointRadius));
        }
    }
    ShowPaintColor();
}

void PotPainter::ShowPaintColor() {
    if (!sphere) return;
    const Color paint = sphere->color();
    for (const auto& m : paintShown)
        if (m) m->SetColor(paint);
    for (const auto& pot : pots) {
        const Image* image = pot ? pot->GetComponent<Image>() : nullptr;
        if (!image) continue;
        const Color c = image->color();
        // Alpha is left out because GameManager's ChooseInkPot makes the paint opaque, so a
        // translucent pot image would otherwise never match.
        const bool chosen = c.r == paint.r && c.g == paint.g && c.b == paint.b;
        pot->transform()->SetLocalScale(Vec3(chosen ? raisedPotScale : 1.f));
    }
}

} // namespace prototypes
