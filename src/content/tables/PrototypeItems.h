// The shoe lists of the two older painting scenes (the `Items` records of the five-pot and
// two-pot prototypes): a name, the shoe kind their template is built from, and its colours.
// `MaxPaintablePixels` is the texel count of the shoe's paint texture (MaxPaintablePixels()),
// the counter total that stands for a fully painted shoe.
#pragma once
#include <string>
#include <vector>

#include "content/shoes/ShoeGenerator.h"
#include "content/tables/PaintPalette.h"
#include "content/tables/ShoeKind.h"

namespace content {

struct PrototypeItemDef {
    std::string sneakerName;
    ShoeKind kind = ShoeKind::WhiteShoes;
};

const std::vector<PrototypeItemDef>& FivePotItems();
const std::vector<PrototypeItemDef>& TwoPotItems();

// Texels of the shoe's parts in a paint texture of `size` (what painting every part reaches).
float MaxPaintablePixels(const GeneratedShoe& shoe, int size);

} // namespace content
