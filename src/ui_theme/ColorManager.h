// The holder of the interface's current palette, one colour per role. The palette applier
// writes it; screens built later read it to start in the palette's colours.
#pragma once
#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"

class ColorManager : public engine::MonoBehaviour {
public:
    engine::Color BG_001, BG_002, Spot_001, Spot_002, Icon_001, Text_001, Text_002;
};
