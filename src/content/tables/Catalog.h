// The game's shoe categories and their levels, as plain data: what the `Categorie` assets and
// the level templates (`Levels`, `Part`) of the game are filled from.
//
// A level's part colours follow the painting order of its kind's parts (ShoeDefFor(kind).parts);
// a level's completion key is "Solemark_Level_" + kind name + ID, so (kind, ID) is unique over
// the whole catalogue. A category's unlock key is "Solemark_Cat_" + its kind's name and its row
// key "Solemark_PosLineCat_" + its asset name, so both are unique too.
#pragma once
#include <string>
#include <vector>

#include "content/tables/PaintPalette.h"
#include "content/tables/ShoeKind.h"

namespace content {

// Tiles in one row of the level popup; every category has at least this many levels.
inline constexpr int kTilesPerRow = 3;
// Buttons on one page of the shop.
inline constexpr int kShopButtonsPerPage = 9;

struct LevelDef {
    int ID = 1;
    ShoeKind kind = ShoeKind::WhiteShoes;
    int valueEarn = 100;
    int bonusForFirstComplete = 100;
    std::vector<PaintColor> partColors; // one per part of the kind, in painting order
    bool autoUnlock = false;
};

struct CategoryDef {
    std::string assetName; // stable: it forms the row key
    std::string displayName;
    ShoeKind kind = ShoeKind::WhiteShoes;
    int price = 0;
    float multiplicator = 0.f;
    bool autoUnlock = false;
    std::vector<LevelDef> levels; // level 0 is the shop's showcase
};

// In the shop's order; the first is owned from the start.
const std::vector<CategoryDef>& Categories();

// "HoopClassic2": the kind's name and the ID, as in the completion key.
std::string LevelKeyName(const LevelDef& level);

} // namespace content
