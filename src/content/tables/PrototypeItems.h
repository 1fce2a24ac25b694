// The shoe lists of the two older painting scenes (the `Items` records of the five-pot and
// two-pot prototypes): a name and the shoe kind their template is built from.
#pragma once
#include <string>
#include <vector>

#include "content/tables/PaintPalette.h"
#include "content/tables/ShoeKind.h"

namespace content {

struct PrototypeItemDef {
    std::string sneakerName;
    ShoeKind kind = ShoeKind::WhiteShoes;
};

const std::vector<PrototypeItemDef>& FivePotItems();
const std::vector<PrototypeItemDef>& TwoPotItems();

} // namespace content
