/*
 * Holds the interface palettes as hex strings, turned into colours when the table is first asked
 * for and shared from then on.
 */
#include "content/tables/UiPalettes.h"

namespace content {

namespace {
engine::Color Hex(const char* h) { return engine::Color::FromHex(h); }
} // namespace

const std::vector<UiPalette>& UiPalettes() {
    // Values are positional, in the order of the struct's fields: backgrounds, spots, icon, then
    // texts. Palette_Night, for example, has #00D1C1 as Spot_001 and #E8ECFF as Icon_001.
    static const std::vector<UiPalette> palettes = {
        {"Palette_Candy", Hex("#FFE3F1"), Hex("#FFB8D9"), Hex("#FF4F9A"), Hex("#7B5CFF"), Hex("#FFFFFF"),
         Hex("#3B1F4A"), Hex("#FFFFFF")},
        {"Palette_Night", Hex("#1B1F3B"), Hex("#2E3463"), Hex("#00D1C1"), Hex("#FFB627"), Hex("#E8ECFF"),
         Hex("#FFFFFF"), Hex("#FFFFFF")},
        {"Palette_Mint", Hex("#E6FFF6"), Hex("#B3F5DC"), Hex("#19B88A"), Hex("#FF7A59"), Hex("#FFFFFF"),
         Hex("#0F3D33"), Hex("#FFFFFF")},
        {"Palette_Sunset", Hex("#FFF1E0"), Hex("#FFD0A1"), Hex("#FF6B35"), Hex("#C2185B"), Hex("#FFFFFF"),
         Hex("#4A1E0E"), Hex("#FFFFFF")},
        {"Palette_Ocean", Hex("#E3F2FF"), Hex("#A9D4FF"), Hex("#1E6FD9"), Hex("#00B3A4"), Hex("#FFFFFF"),
         Hex("#0B2545"), Hex("#FFFFFF")},
    };
    return palettes;
}

} // namespace content
