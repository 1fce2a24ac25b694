// Keeps the camera on its object lined up with a canvas, so that 3D models parented under UI
// elements (the level tiles' shoes, the shop's showcase) are drawn exactly where the UI puts
// them: an orthographic camera spanning the screen in the canvas's screen-pixel space.
//
// The camera's own settings that are not placement (culling mask, depth, clear flags) stay
// the scene's: typically cullingMask = 1 << layer, depth above the canvas, clear depth only.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {

class Canvas;

class CanvasModelCamera : public MonoBehaviour {
public:
    Canvas* canvas() const;
    void SetCanvas(Canvas* c);

    // Places the camera now (done again after every frame's updates).
    void Align();

    void OnEnable() override { Align(); }
    void LateUpdate() override { Align(); }

private:
    Ref<Canvas> canvas_;
};

} // namespace engine
