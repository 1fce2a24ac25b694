// Keeps the stage camera's view as wide as on the reference 9:16 screen: on a taller phone the
// vertical field of view opens up instead of the shoe being cut at the sides (a perspective
// camera keeps its vertical angle, so a narrower screen would show less of the width).
#pragma once
#include "platform/scene/MonoBehaviour.h"

class StageFraming : public engine::MonoBehaviour {
public:
    // The vertical field of view at the reference aspect, degrees.
    float referenceFieldOfView = 38.f;
    float referenceAspect = 9.f / 16.f;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
