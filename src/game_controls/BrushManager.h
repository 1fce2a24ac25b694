// The brush over the surface: every frame it tests the line between its two markers against the
// scene's colliders. While the line meets a surface the brush sits on the meeting point and
// points its forward axis out along the surface normal, and swipe turning of the shoe is off;
// when the line leaves the surface the brush snaps back to the identity rotation and swipes are
// allowed again. Nothing is tested while painting is not allowed, so everything keeps its last
// state then.
//
// The touch-point marker shows while the player holds, painting is allowed, the level is neither
// finished nor behind the level popup, and the previous frame's test met a surface: it comes up
// one frame after the first contact at the earliest, and goes in the frame of the release.
//
// Runs in LateUpdate, after the frame's moves of the brush and its markers, so the brush sits
// where this frame paints.
#pragma once
#include "platform/physics/RaycastHit.h"
#include "platform/scene/MonoBehaviour.h"

class BrushManager : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> brush;
    engine::Ref<engine::Transform> raycastStartPoint;
    engine::Ref<engine::Transform> raycastEndPoint;
    // The last test that met a surface.
    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> brushTouchPoint;

    void LateUpdate() override;

private:
    // Whether the previous frame's test met a surface.
    bool displayBrushTouchPoint = false;
};
