#include "platform/ui/CanvasModelCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

Canvas* CanvasModelCamera::canvas() const { return canvas_.get(); }

void CanvasModelCamera::SetCanvas(Canvas* c) {
    canvas_ = c;
    Align();
}

void CanvasModelCamera::Align() {
    Canvas* c = canvas_.get();
    auto* cam = GetComponent<Camera>();
    if (!c || !cam || c->screenHeight() <= 0) return;
    const Canvas::OverlayCamera p = c->OverlayCameraPlacement();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(p.orthographicSize);
    cam->SetNearClipPlane(p.nearClip);
    cam->SetFarClipPlane(p.farClip);
    transform()->SetPositionAndRotation(p.position, Quat(1, 0, 0, 0));
}

} // namespace engine
