/*
 * Gathers the built-in tables into one ContentTables and checks a set of tables against the rules
 * the game relies on. Checking runs from categories and their levels through daily rewards,
 * palettes and prototype lists to the shoe kinds, and stops at the first broken rule. CheckLevel
 * covers what a level can be judged on alone; uniqueness across levels and categories is tracked
 * in ValidateContent. Failures pass through Fail, which gives the messages one form: place, then
 * rule.
 */
#include "content/shoes/ContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/shoes/ShoeKinds.h"

namespace content {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Names a level by its key and its place. i counts from 0, so the first level of a category reads
// "level 0" in the brackets.
std::string LevelWhere(const CategoryDef& c, std::size_t i, const LevelDef& l) {
    return "level " + LevelKeyName(l) + " (category " + Quote(c.assetName) + ", level " + std::to_string(i) +
           ")";
}

// Returns false in every case, so a check can set the message and leave in one return statement.
bool Fail(std::string& error, const std::string& where, const std::string& rule) {
    error = "content: " + where + ": " + rule;
    return false;
}

bool CheckLevel(const ContentTables& t, const CategoryDef& c, std::size_t i, const LevelDef& l,
                std::string& error) {
    const std::string where = LevelWhere(c, i, l);
    const int kind = static_cast<int>(l.kind);
    // Tested before anything else because ShoeDefFor below is looked up by this kind.
    if (kind <= 0 || kind >= kShoeKindCount)
        return Fail(error, where, "shoe kind must be one of the 27 kinds (not None)");
    if (l.ID < 0) return Fail(error, where, "ID must not be negative");
    if (l.valueEarn <= 0 || l.bonusForFirstComplete <= 0)
        return Fail(error, where, "coin values must be positive");
    const auto& parts = ShoeDefFor(l.kind).parts;
    if (l.partColors.empty()) return Fail(error, where, "a level needs at least one part");
    // Equal sizes are what allow the loop below to index parts with the position of a colour.
    if (l.partColors.size() != parts.size())
        return Fail(error, where,
                    "has " + std::to_string(l.partColors.size()) + " part colours but its shoe has " +
                        std::to_string(parts.size()) + " parts");
    for (std::size_t p = 0; p < l.partColors.size(); ++p) {
        const int value = static_cast<int>(l.partColors[p]);
        const std::string part = "part " + std::to_string(p) + " (" + PartRoleName(parts[p]) + ")";
        // Comes before the button count, whose message looks up the colour's name and so needs a
        // palette colour.
        if (!IsPaintColor(value))
            return Fail(error, where,
                        part + " colour " + std::to_string(value) + " is not in the 23-colour palette");
        // The player needs one button for each colour of the shoe. A count of 0 means the part's
        // colour cannot be picked, and 2 means the panel repeats it; both are rejected.
        const auto buttons = std::count(t.colorPanel.begin(), t.colorPanel.end(), l.partColors[p]);
        if (buttons != 1)
            return Fail(error, where,
                        part + " colour " + std::string(PaintColorName(l.partColors[p])) + " has " +
                            std::to_string(buttons) + " colour buttons (needs exactly one)");
    }
    return true;
}

} // namespace

ContentTables BuiltinContent() {
    ContentTables t;
    t.categories = Categories();
    t.dailyRewards = DailyRewardTable();
    t.uiPalettes = UiPalettes();
    t.fivePotItems = FivePotItems();
    t.twoPotItems = TwoPotItems();
    t.colorPanel.assign(ColorPanel().begin(), ColorPanel().end());
    return t;
}

// On failure error holds the first broken rule alone, so tables with several mistakes need a run
// per mistake. On success error is empty.
bool ValidateContent(const ContentTables& t, std::string& error) {
    // Categories: enough to need a second shop page, the first owned from the start, prices
    // rising, unique keys.
    if (static_cast<int>(t.categories.size()) <= kShopButtonsPerPage)
        return Fail(error, "categories",
                    "needs more than " + std::to_string(kShopButtonsPerPage) +
                        " categories (two shop pages)");
    // Relies on the count test above, which has turned away an empty list before front() is
    // called.
    if (!t.categories.front().autoUnlock)
        return Fail(error, "category " + Quote(t.categories.front().assetName),
                    "the first category must be unlocked from the start");
    // These three live outside the loop because they compare across categories: levelKeys holds
    // the levels of all of them, with the place where each key was first seen.
    std::set<std::string> assetNames;
    std::set<int> categoryKinds;
    std::map<std::string, std::string> levelKeys;
    int lastPrice = 0;
    for (std::size_t ci = 0; ci < t.categories.size(); ++ci) {
        const CategoryDef& c = t.categories[ci];
        const std::string where = "category " + Quote(c.assetName);
        if (c.assetName.empty())
            return Fail(error, "category " + std::to_string(ci),
                        "needs an asset name (it forms the row key)");
        // insert reports false in second when the name was there already, so one call both tests
        // and records it.
        if (!assetNames.insert(c.assetName).second)
            return Fail(error, where, "asset name is used twice (rows would be shared)");
        const int kind = static_cast<int>(c.kind);
        if (kind <= 0 || kind >= kShoeKindCount)
            return Fail(error, where, "shoe kind must be one of the 27 kinds (not None)");
        // This applies to the categories' own kinds; levels may share a kind with one another.
        if (!categoryKinds.insert(kind).second)
            return Fail(error, where,
                        "shoe kind " + std::string(ShoeKindName(c.kind)) +
                            " is used by another category (unlock state would be shared)");
        if (!c.autoUnlock) {
            if (c.price <= 0) return Fail(error, where, "a locked category needs a positive price");
            // Equal prices pass: 300, 500, 500 is accepted, while 400 after 500 fails. Categories
            // owned from the start are skipped and leave lastPrice as it was, so the comparison is
            // with the last locked one.
            if (c.price < lastPrice)
                return Fail(error, where,
                            "prices must rise along the shop (" + std::to_string(c.price) + " after " +
                                std::to_string(lastPrice) + ")");
            lastPrice = c.price;
        }
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // rejected too.
        if (!(c.multiplicator >= 0.f && c.multiplicator <= 1.f))
            return Fail(error, where, "multiplier share must lie in 0..1");
        if (static_cast<int>(c.levels.size()) < kTilesPerRow)
            return Fail(error, where,
                        "needs at least " + std::to_string(kTilesPerRow) +
                            " levels (one per tile of its row)");
        for (std::size_t li = 0; li < c.levels.size(); ++li) {
            const LevelDef& l = c.levels[li];
            // CheckLevel has already filled in error, so it is passed up unchanged.
            if (!CheckLevel(t, c, li, l, error)) return false;
            // Keys must be unique over the whole game, since two levels with one key would share
            // their completion. The later level is reported, and the message names the earlier one
            // through it->second.
            const std::string key = LevelKeyName(l);
            const std::string here = LevelWhere(c, li, l);
            if (auto [it, fresh] = levelKeys.emplace(key, here); !fresh)
                return Fail(error, here,
                            "completion key Solemark_Level_" + key + " is also used by " + it->second);
        }
    }
    // The daily rewards: coins on days 1 to 6, the big prize on day 7.
    if (static_cast<int>(t.dailyRewards.size()) != kBigPrizeDay)
        return Fail(error, "daily rewards", "the table must have " + std::to_string(kBigPrizeDay) + " days");
    for (std::size_t d = 0; d < t.dailyRewards.size(); ++d) {
        const auto& r = t.dailyRewards[d];
        const std::string where = "daily reward day " + std::to_string(d + 1);
        if (r.unit.empty()) return Fail(error, where, "needs a unit text");
        // d counts from 0 and days from 1, hence the + 1. The sign of the amount tells the two
        // sorts of day apart, and 0 is refused for both.
        const bool bigPrize = static_cast<int>(d) + 1 == kBigPrizeDay;
        if (bigPrize && r.amount >= 0)
            return Fail(error, where, "the big prize is marked by a negative amount");
        if (!bigPrize && r.amount <= 0) return Fail(error, where, "coin days need a positive amount");
    }
    // Palettes for the theme applier.
    if (t.uiPalettes.size() < 4) return Fail(error, "ui palettes", "needs at least 4 palettes");
    std::set<std::string> paletteNames;
    for (const auto& p : t.uiPalettes) {
        // An empty name is caught before insert runs, so just real names are recorded; the second
        // palette with a given name fails.
        if (p.name.empty() || !paletteNames.insert(p.name).second)
            return Fail(error, "ui palette " + Quote(p.name), "needs a unique name");
        // Each channel is tested, alpha included. As with the multiplier, the negated form also
        // refuses NaN.
        for (const engine::Color& c :
             {p.BG_001, p.BG_002, p.Spot_001, p.Spot_002, p.Icon_001, p.Text_001, p.Text_002})
            if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a >= 0 &&
                  c.a <= 1))
                return Fail(error, "ui palette " + Quote(p.name), "colours must lie in 0..1");
    }
    // The prototypes' shoe lists.
    for (const auto* list : {&t.fivePotItems, &t.twoPotItems}) {
        // The lists go through the same checks, so comparing addresses tells which one to name in
        // the message.
        const std::string which = list == &t.fivePotItems ? "five-pot items" : "two-pot items";
        if (list->empty()) return Fail(error, which, "needs at least one shoe");
        for (const auto& item : *list) {
            const int kind = static_cast<int>(item.kind);
            // Unlike the categories, these lists may repeat a kind or a name.
            if (item.sneakerName.empty() || kind <= 0 || kind >= kShoeKindCount)
                return Fail(error, which + " " + Quote(item.sneakerName),
                            "needs a name and a shoe kind (not None)");
        }
    }
    // The shoe kinds themselves: 3 to 8 parts each.
    for (ShoeKind k : ShoeKinds()) {
        // Does not depend on t: every kind ShoeKinds() returns is checked, even when no level in
        // the tables uses it.
        const auto n = ShoeDefFor(k).parts.size();
        if (n < 3 || n > 8)
            return Fail(error, "shoe kind " + std::string(ShoeKindName(k)), "must have 3 to 8 parts");
    }
    // Removes a message the caller's string may still hold from an earlier check.
    error.clear();
    return true;
}

bool ValidateContent(std::string& error) {
    // The tables are gathered on the first call and reused, so later calls repeat only the
    // checking.
    static const ContentTables builtin = BuiltinContent();
    return ValidateContent(builtin, error);
}

} // namespace content
