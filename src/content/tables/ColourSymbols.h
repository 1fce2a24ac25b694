// The colour aid's symbols: one mark of the icon font for each paint colour, fixed for the game,
// each a shape of its own (not the same shape in another colour), so a player who cannot tell two
// hues apart matches a swatch to its part by the mark alone. The same mark is drawn on the colour
// panel's swatch, over the part in the target picture and beside the brush.
#pragma once
#include "content/tables/PaintPalette.h"
#include "platform/base/Color.h"

namespace content {

// The mark of a palette colour; a value outside the palette gives the mark of white, as its
// colour does.
char32_t ColourSymbol(PaintColor c);

// The ink a mark is drawn in over a face of the given colour: the game's dark ink or white,
// whichever stands further from the face for the eye that sees the two closest (normal vision
// or any of the three deficiencies), so the mark reads on light and dark swatches alike.
engine::Color SymbolInk(engine::Color face);

} // namespace content
