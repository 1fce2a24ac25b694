// Colour palettes for the theme applier: seven colours each (two backgrounds, two spots, an
// icon colour, two text colours). The scene builds one palette object per entry, named after
// it, with the sample children the applier reads.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace content {

struct UiPalette {
    std::string name;
    engine::Color BG_001, BG_002, Spot_001, Spot_002, Icon_001, Text_001, Text_002;
};

const std::vector<UiPalette>& UiPalettes();

} // namespace content
