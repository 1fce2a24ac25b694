// Keeps the camera on its object lined up with a canvas, so that 3D models parented under UI
// elements (the level tiles' shoes, the shop's showcase) are drawn exactly where the UI puts
// them: an orthographic camera spanning the screen in the canvas's screen-pixel space.
//
// The camera's own settings that are not placement (culling mask, depth, clear flags) stay
// the scene's: typically cullingMask = 1 << layer, depth above the canvas, clear depth only.
//
// With a clip rectangle the camera draws only inside that UI element, still lined up with the
// canvas: models scrolled out of a scroll view's viewport are cut at its edges, as the view's
// own UI is by its mask.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class CanvasModelCamera : public MonoBehaviour {
public:
    Canvas* canvas() const;
    void SetCanvas(Canvas* c);
    // None: the whole screen.
    RectTransform* clipRect() const;
    void SetClipRect(RectTransform* r);

    // Places the camera now (done again after every frame's updates).
    void Align();

    void OnEnable() override { Align(); }
    void LateUpdate() override { Align(); }

private:
    Ref<Canvas> canvas_;
    Ref<RectTransform> clip_;
};

} // namespace engine
