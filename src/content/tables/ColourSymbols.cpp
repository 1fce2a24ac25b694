#include "content/tables/ColourSymbols.h"

#include <algorithm>
#include <array>

#include "content/tables/ColourVision.h"
#include "content/tables/UiColors.h"
#include "platform/ui/IconFont.h"

namespace content {

namespace {

namespace icons = engine::icons;

// In the order of the palette's values. A mark may suggest its colour (a leaf for green, a drop
// for blue), but only its shape counts.
constexpr std::array<char32_t, kPaintColorCount> kSymbols = {
    icons::kSquare,   // Black
    icons::kTint,     // Blue
    icons::kPaw,      // Brown
    icons::kCloud,    // Cream
    icons::kAnchor,   // DarkBlue
    icons::kKey,      // DarkGray
    icons::kTree,     // DarkGreen
    icons::kFlag,     // DarkOrange
    icons::kHeart,    // DarkPink
    icons::kBell,     // Gray
    icons::kLeaf,     // Green
    icons::kStar,     // LemonYellow
    icons::kMoon,     // LightBlue
    icons::kCheck,    // LightGreen
    icons::kBookmark, // LightRed
    icons::kDiamond,  // Maroon
    icons::kMusic,    // NavyBlue
    icons::kPlay,     // Orange
    icons::kPlus,     // Pink
    icons::kCircle,   // Purple
    icons::kClose,    // Red
    icons::kTrophy,   // White
    icons::kBolt,     // Yellow
};

// How far apart a mark and its face look to the eye that sees them closest: normal vision or
// any of the three deficiencies.
float LeastDifference(engine::Color ink, engine::Color face) {
    float least = 1e9f;
    for (ColourVision v : {ColourVision::Normal, ColourVision::Protanopia, ColourVision::Deuteranopia,
                           ColourVision::Tritanopia})
        least = std::min(least, DeltaE2000(SimulateVision(ink, v), SimulateVision(face, v)));
    return least;
}

} // namespace

char32_t ColourSymbol(PaintColor c) {
    const int v = static_cast<int>(c);
    if (!IsPaintColor(v)) return kSymbols[static_cast<std::size_t>(PaintColor::White)];
    return kSymbols[static_cast<std::size_t>(v)];
}

engine::Color SymbolInk(engine::Color face) {
    const engine::Color dark = ui_colors::kInk, light = engine::Color::White();
    return LeastDifference(dark, face) >= LeastDifference(light, face) ? dark : light;
}

} // namespace content
