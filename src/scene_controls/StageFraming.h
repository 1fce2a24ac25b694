// Frames the stage by its width: the camera's horizontal view is the one a vertical field of
// view of referenceFieldOfView gives on a reference 9:16 screen, on every screen. The shoe then
// fills the same share of the screen's width from 4:3 tablets to 21:9 phones (a perspective
// camera keeps its vertical angle, so a taller screen would show less of the width and cut the
// shoe, a wider one more and leave it small); the height left over goes to the UI above and
// below it. An orthographic camera (the showroom's grid) is fitted to a box instead: it shows
// at least the box's half height and half width, whichever the screen's aspect makes larger.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class StageFraming : public engine::MonoBehaviour {
public:
    // The vertical field of view at the reference aspect, degrees.
    float referenceFieldOfView = 42.f;
    float referenceAspect = 9.f / 16.f;
    // Orthographic cameras: the half extents, world units, that stay in view.
    float orthographicHalfHeight = 0;
    float orthographicHalfWidth = 0;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
