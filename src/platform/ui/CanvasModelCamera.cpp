/*
 * Copies the canvas's overlay placement onto the camera beside this component, narrowed to the
 * clip element's screen rectangle when one is set. Both setters call Align at once, and it runs
 * again in LateUpdate, so the camera follows a scrolling or resized UI.
 */
#include "platform/ui/CanvasModelCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Canvas* CanvasModelCamera::canvas() const { return canvas_.get(); }

void CanvasModelCamera::SetCanvas(Canvas* c) {
    canvas_ = c;
    Align();
}

RectTransform* CanvasModelCamera::clipRect() const { return clip_.get(); }

void CanvasModelCamera::SetClipRect(RectTransform* r) {
    // Align touches the viewport only while a clip is set, so dropping the clip has to restore the
    // full screen here.
    if (auto* cam = GetComponent<Camera>(); cam && clip_ && !r) cam->SetRect({0, 0, 1, 1});
    clip_ = r;
    Align();
}

void CanvasModelCamera::Align() {
    Canvas* c = canvas_.get();
    auto* cam = GetComponent<Camera>();
    // The screen size stays 0 until the canvas's first UpdateScreen, and the viewport below is
    // divided by it.
    if (!c || !cam || c->screenHeight() <= 0 || c->screenWidth() <= 0) return;
    Canvas::OverlayCamera p = c->OverlayCameraPlacement();
    if (RectTransform* clip = clip_.get()) {
        // The canvas's world space is screen pixels: the clip's corners are its pixels on screen.
        const auto corners = clip->GetWorldCorners();
        Vec2 lo(corners[0]), hi(corners[0]);
        for (const Vec3& w : corners) {
            lo = glm::min(lo, Vec2(w));
            hi = glm::max(hi, Vec2(w));
        }
        const Vec2 screen(static_cast<float>(c->screenWidth()), static_cast<float>(c->screenHeight()));
        lo = glm::clamp(lo, Vec2(0), screen);
        // With lo as the lower bound, hi cannot fall below it, so width and height never go
        // negative.
        hi = glm::clamp(hi, lo, screen);
        cam->SetRect({lo.x / screen.x, lo.y / screen.y, (hi.x - lo.x) / screen.x, (hi.y - lo.y) / screen.y});
        p.position = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, p.position.z};
        // Half the visible height keeps one world unit at one pixel: a clip from y = 400 to y =
        // 1000 gives size 300, centred on 700.
        p.orthographicSize = (hi.y - lo.y) * 0.5f;
    }
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(p.orthographicSize);
    cam->SetNearClipPlane(p.nearClip);
    cam->SetFarClipPlane(p.farClip);
    transform()->SetPositionAndRotation(p.position, Quat(1, 0, 0, 0));
}

} // namespace engine
