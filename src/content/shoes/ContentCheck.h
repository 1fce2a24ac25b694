// The content check run before the game starts: every table the game is filled from, checked
// against the rules the game relies on. A broken table gives false and one line naming the
// place and the rule; the app then exits with code 2 and that line.
#pragma once
#include <string>
#include <vector>

#include "content/tables/Catalog.h"
#include "content/tables/DailyRewards.h"
#include "content/tables/PrototypeItems.h"
#include "content/tables/UiPalettes.h"

namespace content {

struct ContentTables {
    std::vector<CategoryDef> categories;
    std::vector<DailyRewardDef> dailyRewards;
    std::vector<UiPalette> uiPalettes;
    std::vector<PrototypeItemDef> fivePotItems;
    std::vector<PrototypeItemDef> twoPotItems;
    std::vector<PaintColor> colorPanel;
};

// A copy of the game's own tables.
ContentTables BuiltinContent();

bool ValidateContent(const ContentTables& tables, std::string& error);
// The game's own tables.
bool ValidateContent(std::string& error);

} // namespace content
