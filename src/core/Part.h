// One paintable region of a level: the mesh that receives paint, the colour it must be painted
// in, and the path the brush runs along over it. A plain record owned by its level; a copy of
// a level carries its own records, whose references point at the copy's own objects.
#pragma once
#include <string>

#include "core/ColorInformations.h"
#include "platform/scene/Object.h"

namespace engine {
class PaintableMesh;
class BezierPath;
} // namespace engine
class ColorButton;

struct Part {
    std::string name;
    ColorInformationsPtr color;
    // Paint reaches the part only while this is enabled; its object carries an animator with a
    // "FlickAlphaValue" state.
    engine::Ref<engine::PaintableMesh> PartColor;
    engine::Ref<engine::BezierPath> PathColor;
    // Distance already run, in path units; kept between presses.
    float currentPositionInPath = 0;
    bool isFinish = false;
    engine::Ref<ColorButton> assosiateButton;
};
