// The content check: the game's own tables pass, and each kind of break in a copy of them gives
// one line that names the place and the rule.
#include <gtest/gtest.h>

#include <functional>

#include "content/shoes/ContentCheck.h"
#include "content/shoes/ShoeKinds.h"

using namespace content;

namespace {

// The string starts as "stale" so that the last check proves something: a passing run has to clear
// what the caller left in it, not just leave it alone.
TEST(ContentCheck, TheGamesTablesPass) {
    std::string error = "stale";
    EXPECT_TRUE(ValidateContent(error)) << error;
    EXPECT_TRUE(error.empty());
}

// Reads the tables directly, without ValidateContent, so these rules hold even if the checker
// itself loses one of them.
TEST(ContentCheck, TheGamesTablesHoldTheMenusInvariants) {
    const auto& cats = Categories();
    // Ten is the least count that meets the checker's "more than 9 categories" rule.
    EXPECT_GE(cats.size(), 10u);
    EXPECT_TRUE(cats[0].autoUnlock);
    // Starts at 1 because each price is compared with the one before it. The rise is strict, so
    // two equal prices fail as well.
    for (std::size_t i = 1; i < cats.size(); ++i) {
        EXPECT_FALSE(cats[i].autoUnlock) << cats[i].assetName;
        EXPECT_GT(cats[i].price, cats[i - 1].price) << cats[i].assetName;
    }
    // Every kind but None has a level somewhere.
    std::set<ShoeKind> used;
    // Gathers kinds over the whole catalogue, so a kind may sit in any category and several levels
    // may share it.
    for (const auto& c : cats)
        for (const auto& l : c.levels)
            used.insert(l.kind);
    for (ShoeKind k : ShoeKinds())
        EXPECT_TRUE(used.count(k)) << ShoeKindName(k) << " has no level";
}

// One row of the table: an edit that breaks a single rule, and the message it must give.
struct Break {
    const char* what;
    // Gets the row's own copy of the tables by reference and edits it in place.
    std::function<void(ContentTables&)> apply;
    const char* expected; // the whole line
};

// Rows lean on the game's real tables: categories[3].levels[1] has to be HoopAirClassic1 with 7
// parts, so reordering the catalogue means updating these texts. Categories, levels and parts
// count from 0, but reward days from 1: dailyRewards[6] is reported as day 7. Colour 23 is the
// first value past a 23-colour palette numbered 0 to 22.
const Break kBreaks[] = {
    {"a part colour dropped", [](ContentTables& t) { t.categories[3].levels[1].partColors.pop_back(); },
     "content: level HoopAirClassic1 (category \"Cat_Hoops\", level 1): has 6 part colours but its shoe has "
     "7 parts"},
    {"a colour outside the palette",
     [](ContentTables& t) { t.categories[0].levels[2].partColors[4] = static_cast<PaintColor>(23); },
     "content: level CanvasClassic1 (category \"Cat_Classics\", level 2): part 4 (quarter) colour 23 is not "
     "in the 23-colour palette"},
    {"a colour without a button", [](ContentTables& t) { std::erase(t.colorPanel, PaintColor::Red); },
     "content: level WhiteShoes1 (category \"Cat_Classics\", level 0): part 0 (quarter) colour Red has 0 "
     "colour buttons (needs exactly one)"},
    {"a colour with two buttons", [](ContentTables& t) { t.colorPanel.push_back(PaintColor::White); },
     "content: level WhiteShoes1 (category \"Cat_Classics\", level 0): part 1 (sole) colour White has 2 "
     "colour buttons (needs exactly one)"},
    {"two levels with one completion key",
     [](ContentTables& t) {
         // The key comes from the kind and the level's own number, so giving level 2 the kind of
         // level 0 makes both Solemark_Level_SteadShoes1.
         t.categories[5].levels[2].kind = ShoeKind::SteadShoes;
         // Colours come along with the kind to keep their count right for the new shoe; otherwise
         // the part count rule could be the one reported.
         t.categories[5].levels[2].partColors = t.categories[5].levels[0].partColors;
     },
     "content: level SteadShoes1 (category \"Cat_SlipOns\", level 2): completion key "
     "Solemark_Level_SteadShoes1 is also used by level SteadShoes1 (category \"Cat_SlipOns\", level 0)"},
    {"a level of kind None", [](ContentTables& t) { t.categories[1].levels[0].kind = ShoeKind::None; },
     "content: level None1 (category \"Cat_Court\", level 0): shoe kind must be one of the 27 kinds (not "
     "None)"},
    {"too few levels for a row", [](ContentTables& t) { t.categories[2].levels.pop_back(); },
     "content: category \"Cat_Runners\": needs at least 3 levels (one per tile of its row)"},
    {"prices falling", [](ContentTables& t) { t.categories[4].price = 100; },
     "content: category \"Cat_Skate\": prices must rise along the shop (100 after 1000)"},
    {"two categories of one kind", [](ContentTables& t) { t.categories[6].kind = ShoeKind::BlueAce; },
     "content: category \"Cat_Heroes\": shoe kind BlueAce is used by another category (unlock state would be "
     "shared)"},
    {"first category locked", [](ContentTables& t) { t.categories[0].autoUnlock = false; },
     "content: category \"Cat_Classics\": the first category must be unlocked from the start"},
    {"one shop page only", [](ContentTables& t) { t.categories.resize(9); },
     "content: categories: needs more than 9 categories (two shop pages)"},
    {"big prize paying coins", [](ContentTables& t) { t.dailyRewards[6].amount = 500; },
     "content: daily reward day 7: the big prize is marked by a negative amount"},
    {"a coin day paying nothing", [](ContentTables& t) { t.dailyRewards[2].amount = 0; },
     "content: daily reward day 3: coin days need a positive amount"},
    {"too few palettes", [](ContentTables& t) { t.uiPalettes.resize(3); },
     "content: ui palettes: needs at least 4 palettes"},
    {"an empty prototype list", [](ContentTables& t) { t.twoPotItems.clear(); },
     "content: two-pot items: needs at least one shoe"},
};

// Checks use EXPECT, so one failing row does not hide the rows after it; the trace names the row.
TEST(ContentCheck, ABrokenTableGivesOneLineNamingThePlaceAndTheRule) {
    for (const auto& b : kBreaks) {
        SCOPED_TRACE(b.what);
        // A fresh copy each round keeps breaks from piling up, so the message can only come from
        // this row's edit.
        ContentTables t = BuiltinContent();
        b.apply(t);
        std::string error;
        EXPECT_FALSE(ValidateContent(t, error));
        // Compares the whole line, so rewording a message in the checker means changing it in the
        // table too.
        EXPECT_EQ(error, b.expected);
        // When the text differs, this still tells whether more than one line came back.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

} // namespace
