// Recolours the interface with the palette this component belongs to: its object is a child of
// the palette object, whose name is the palette's name and whose sample children show the seven
// role colours. Only elements that carry a role's tag at the moment of the call are recoloured.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"

class PaletteApply : public engine::MonoBehaviour {
public:
    // The elements found by tag at the last application, one list per role.
    std::vector<engine::Ref<engine::GameObject>> BG_001, BG_002, Spot_001, Spot_002, Icon_001, Text_001,
        Text_002;
    engine::Color BG_001_color, BG_002_color, Spot_001_color, Spot_002_color, Icon_001_color, Text_001_color,
        Text_002_color;
    std::string paletteName;

    void ApplyColor();

    // The saved text form of a colour: "RGBA(r, g, b, a)", three decimals each, a point as the
    // decimal separator whatever the locale.
    static std::string ColorText(engine::Color c);
};
