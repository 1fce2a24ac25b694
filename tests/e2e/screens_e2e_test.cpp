// Every screen keeps its promise, as a player meets it in the real game: the start screen's PLAY
// tag starts a level, the shop shows every button with its picture whichever way it is opened,
// nothing empty is left on the resting screen, no popup lets a swipe or a hold paint the shoe
// behind it, the daily reward survives midnight, the developer panel stays hidden from players,
// and the victory screen shows the level just won with its stars and the coin counter.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ScreenRun.h"

namespace smtest {
namespace {

// ---- the start screen's PLAY tag ----------------------------------------------------------

struct TagPress {
    const char* window;
    int x, y;
};

// ctest names a case by its printed value: the window and the point, not a pointer's bytes.
std::ostream& operator<<(std::ostream& os, const TagPress& p) {
    return os << p.window << "@" << p.x << "," << p.y;
}

class PlayTagE2E : public ::testing::TestWithParam<TagPress> {};

TEST_P(PlayTagE2E, APressOnTheTagStartsALevel) {
    const TagPress p = GetParam();
    ScreenRun run;
    run.Play("5 press " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n7 release\n", {2}, p.window);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto tag = Named(run.Ui(2), "image", "PlayTag");
    ASSERT_EQ(tag.size(), 1u) << "the resting screen shows one PLAY tag";
    EXPECT_TRUE(tag[0].Contains(static_cast<float>(p.x), static_cast<float>(p.y)))
        << "the press is on the tag";
    EXPECT_GE(tag[0].x1 - tag[0].x0, 150.f * std::stof(p.window) / 540.f) << "a large target";
    EXPECT_EQ(run.Count("Level Started\n"), 1) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Points, PlayTagE2E,
                         ::testing::Values(TagPress{"540x960", 372, 295}, TagPress{"540x960", 300, 300},
                                           TagPress{"1080x2400", 742, 590}));

// ---- the shop, from every route -------------------------------------------------------------

struct ShopRoute {
    const char* name;
    Player player;
    const char* script;
};

// ctest names a case by its printed value: the name, not the bytes of its pointers.
std::ostream& operator<<(std::ostream& os, const ShopRoute& c) { return os << c.name; }

class ShopRouteE2E : public ::testing::TestWithParam<ShopRoute> {};

// Every button of the first page shows its icon, and the pictures are being drawn: the owned
// category's first, whose shoe is made before any other (the others follow as their shoes are
// made on the workers, seconds of the machine's time rather than frames).
TEST_P(ShopRouteE2E, ShowsEveryButtonOfItsFirstPageWithItsPicture) {
    const ShopRoute r = GetParam();
    ScreenRun run(r.player);
    run.Play(r.script, {600});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto ui = run.Ui(600);
    const auto icons = Named(ui, "image", "Icon", "ButtonShop");
    ASSERT_EQ(icons.size(), 9u) << "a full first page";
    for (const auto& icon : icons)
        EXPECT_GT(icon.alpha, 0.9f);
    EXPECT_EQ(icons[0].text, "Cat_Classics_Unlock") << "the owned category's picture";
    EXPECT_EQ(Named(ui, "text", "ShopPageNumber").at(0).text, "1 / 2");
    // Only the top popup's title shows: the level popup's stays under the shop.
    const auto titles = Named(ui, "text", "Title", "Ribbon");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].text.find("SHOP"), std::string::npos) << titles[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ShopRouteE2E,
    ::testing::Values(ShopRoute{"DuringTheTutorial", Player::FirstStart, "10 tap ButtonOpenShop\n"},
                      ShopRoute{"FromTheCartButton", Player::Returning, "5 tap ButtonOpenShop\n"},
                      ShopRoute{"FromTheLevelPopupsShopTile", Player::Returning,
                                "5 tap ButtonShowLevel\n40 tap ButtonAddShoes\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the resting screen ---------------------------------------------------------------------

TEST(RestingScreenE2E, ClosingTheLevelPopupWithNoLevelLeavesNoEmptyColourPanel) {
    ScreenRun run;
    run.Play("5 tap ButtonShowLevel\n30 tap ButtonCloseLevels\n", {60});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (const auto& l : run.Ui(60))
        EXPECT_TRUE(l.name != "ColorPanel" && l.parent != "ColorPanel")
            << "the colour panel shows with no level: " << l.kind << " " << l.name;
    // Nothing to retry with no level: the retry button waits for one.
    EXPECT_TRUE(Named(run.Ui(60), "button", "ButtonRetry").empty());
}

// ---- no popup lets the game paint behind it -------------------------------------------------

struct Cover {
    const char* name;
    const char* open;  // steps from frame 20
    const char* close; // steps from frame 500
    std::vector<std::string> args;
};

// ctest names a case by its printed value: the name, not the bytes of its pointers.
std::ostream& operator<<(std::ostream& os, const Cover& c) { return os << c.name; }

class CoverE2E : public ::testing::TestWithParam<Cover> {};

// Two swipes across the middle (over the shop, the pager's), then holds on an empty spot of
// every cover (the left edge of its card, beside its buttons).
TEST_P(CoverE2E, SwipesAndHoldsOverItPaintNothingAndThePlayerPaintsOnceItCloses) {
    const Cover c = GetParam();
    ScreenRun run;
    // No interstitial of the ads' own pacing comes up over the level in the run's minute and a
    // half.
    const auto ads = run.dir.path() / "ads.json";
    std::ofstream(ads) << R"({"appKey": "sbx-solemark-7f3a2c91", "interstitial": {"fillRate": 0}})";
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--ads-config", ads.string()});
    const std::string script = std::string("5 tap ButtonPlayRandomLevel\n") + c.open + Swipes(60) +
                               Holds(80, 8, 45, 300) + c.close + Holds(560, 8);
    run.Play(script, {499, 980}, "540x960", args);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // With the cover still up: no part finished, no victory.
    const auto covered = run.Ui(499);
    EXPECT_TRUE(Named(covered, "image", "VictoryScreenPanel").empty()) << "the level was finished behind it";
    for (const auto& b : covered)
        if (b.kind == "button" && b.name.rfind("ColorButton_", 0) == 0) {
            EXPECT_TRUE(b.pressable) << b.name << " was finished behind the cover";
        }
    // Closed, the game takes the holds again and the level is painted to its end.
    EXPECT_EQ(run.Count("Level Finished: 1\n"), 1) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverE2E,
    ::testing::Values(Cover{"LevelPopup", "20 tap ButtonShowLevel\n", "500 tap ButtonCloseLevels\n", {}},
                      Cover{"Shop", "20 tap ButtonOpenShop\n", "500 tap ShopClose\n", {}},
                      // The press is on the first page's second button, a locked category.
                      Cover{"BuyPanel",
                            "20 tap ButtonOpenShop\n40 press 270 676\n41 release\n",
                            "500 tap ShopBuyClose\n520 tap ShopClose\n",
                            {}},
                      Cover{"DeveloperPanel", "20 key d\n", "500 tap DevClose\n", {"--developer"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the daily reward at midnight -------------------------------------------------------------

// Seconds from now to the next local midnight.
std::int64_t SecondsToMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_mday += 1;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm)) - static_cast<std::int64_t>(now);
}

TEST(DailyRewardE2E, ADayTurningWhileThePopupIsOpenIsClaimableAndThePopupCloses) {
    ScreenRun run;
    // Day 1 to claim, the clock 20 s before midnight: the claim lands in the old day.
    run.Seed([](engine::SettingsStore& s) {
        s.DeleteKey("LastReward");
        s.DeleteKey("LastRewardTime");
        s.SetString("DebugTime", std::to_string(SecondsToMidnight() - 20));
    });
    // Game time runs with the frames: midnight comes at about frame 200.
    run.Play("10 tap ButtonDailyClaim\n300 tap ButtonDailyClaim\n330 tap ButtonDailyDismiss\n"
             "360 tap ButtonPlayRandomLevel\n",
             {290, 320});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto turned = run.Ui(290);
    ASSERT_EQ(Named(turned, "button", "ButtonDailyClaim").size(), 1u) << "the new day offers its claim";
    EXPECT_TRUE(Named(turned, "button", "ButtonDailyClaim")[0].pressable);
    EXPECT_EQ(Named(turned, "button", "ButtonDailyDismiss").size(), 1u) << "the popup can be closed";
    EXPECT_EQ(run.StoredInt("LastReward"), 2) << run.out;
    EXPECT_EQ(run.StoredInt("Coins"), 100 + 150);
    // Day 1's tile carries its tick.
    EXPECT_FALSE(Named(run.Ui(320), "image", "Claimed").empty());
    EXPECT_EQ(run.Count("Level Started\n"), 1) << "the popup closed and let the game on\n" << run.out;
}

// ---- the developer panel --------------------------------------------------------------------

TEST(DeveloperPanelE2E, APlayersBuildOpensItOnlyWhenAskedAndClearingAsksTwice) {
    // Held 2 s on the haptics button in the top-left corner (frames of 0.1 s).
    const std::string hold = "5 press 44 905\n30 release\n";
    {
        ScreenRun run;
        run.Play(hold, {});
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_EQ(run.Count("DeveloperPanel: open"), 0) << run.out;
    }
    ScreenRun run;
    run.Play(hold + "40 tap DevClearSaved\n50 tap DevClearSaved\n", {}, "540x960", {"--developer"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.Count("DeveloperPanel: open"), 1) << run.out;
    EXPECT_EQ(run.Count("DeveloperPanel: press again to clear saved settings"), 1) << run.out;
    EXPECT_EQ(run.Count("Stats Data cleared"), 1) << run.out;
    EXPECT_LT(run.out.find("press again"), run.out.find("Stats Data cleared"));
}

// ---- the victory screen ---------------------------------------------------------------------

TEST(VictoryE2E, TheFirstWinShowsLevelOneItsStarsAndTheCoinCounter) {
    ScreenRun run(Player::FirstStart);
    run.Play(Holds(12, 8), {440});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_EQ(run.Count("Level Finished: 1\n"), 1) << run.out;
    const auto ui = run.Ui(440);
    ASSERT_EQ(Named(ui, "text", "LevelCountText").size(), 1u);
    EXPECT_EQ(Named(ui, "text", "LevelCountText")[0].text, "LEVEL  1") << "the level just won";
    int lit = 0;
    for (int i = 0; i < 3; ++i) {
        const auto face = Named(ui, "text", "Face", "VictoryStar" + std::to_string(i));
        ASSERT_EQ(face.size(), 1u) << "star " << i;
        EXPECT_GT(face[0].x1 - face[0].x0, 20.f) << "star " << i << " popped in";
        lit += face[0].alpha > 0.9f ? 1 : 0;
    }
    const auto title = Named(ui, "text", "Title", "SafeArea");
    ASSERT_EQ(title.size(), 1u);
    const char* expected[] = {"DONE!", "GOOD!", "GREAT!", "PERFECT!"};
    EXPECT_EQ(title[0].text, expected[lit]) << "the title follows the stars";
    const auto match = Named(ui, "text", "Label", "Subtitle");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_NE(match[0].text.find("% match"), std::string::npos) << match[0].text;
    EXPECT_FALSE(Named(ui, "image", "CoinGo").empty()) << "the coins fly to a counter the player sees";
}

// ---- popups stacked over popups -------------------------------------------------------------

// The buy panel over the shop over the level popup: one title shows, the top one's, and the
// dim of each popup lies over every card under it.
TEST(StackedPopupsE2E, OnlyTheTopPopupsTitleShowsAndTheOnesUnderItAreDimmed) {
    ScreenRun run;
    run.Play("5 tap ButtonShowLevel\n40 tap ButtonAddShoes\n80 press 270 676\n81 release\n", {110});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto ui = run.Ui(110);
    ASSERT_EQ(Named(ui, "button", "ShopBuyClose").size(), 1u) << "the buy panel is open";
    const auto titles = Named(ui, "text", "Title", "Ribbon");
    ASSERT_EQ(titles.size(), 1u) << "titles under the top popup show through";
    EXPECT_EQ(titles[0].text, "NEW SHOES");
    // In drawing order: the level popup's card, the shop's dim and card, the buy panel's dim and
    // card. Each card under the top one has a dim drawn after it that covers it.
    std::vector<std::size_t> dims, cards;
    for (std::size_t i = 0; i < ui.size(); ++i) {
        if (ui[i].kind == "image" && ui[i].name == "Dim" && ui[i].alpha > 0.4f) dims.push_back(i);
        if (ui[i].kind == "image" && ui[i].name == "Face" &&
            (ui[i].parent == "Card" || ui[i].parent == "ShopCard" || ui[i].parent == "BuyPanel"))
            cards.push_back(i);
    }
    ASSERT_GE(dims.size(), 3u);
    ASSERT_GE(cards.size(), 3u);
    for (std::size_t c = 0; c + 1 < cards.size(); ++c) {
        const UiLine& card = ui[cards[c]];
        bool dimmed = false;
        for (const std::size_t d : dims)
            dimmed |= d > cards[c] && ui[d].Contains(card.x0, card.y0) && ui[d].Contains(card.x1, card.y1);
        EXPECT_TRUE(dimmed) << card.parent << " under the top popup is not dimmed";
    }
}

// ---- the test video -------------------------------------------------------------------------

// The numbers in a text, in order.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> found;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        found.push_back(std::stoi(text.substr(i, end - i)));
        i = end;
    }
    return found;
}

// The player takes the video-multiplied reward: the video's reward moment names no amount but
// the one the game's button promised and then pays.
TEST(TestVideoE2E, TheRewardMomentNamesNoAmountButTheOneTheGamePays) {
    ScreenRun run;
    run.Play("5 tap ButtonPlayRandomLevel\n" + Holds(12, 8) +
                 "450 tap ButtonRewardDouble\n530 tap AdCloseButton\n",
             {445, 520, 700});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto victory = run.Ui(445);
    const auto amount = Named(victory, "text", "Label", "ButtonRewardDouble");
    ASSERT_EQ(amount.size(), 1u) << "the victory screen offers the video";
    const auto promised = Numbers(amount[0].text);
    ASSERT_EQ(promised.size(), 1u) << amount[0].text;
    const auto before = Named(victory, "text", "CoinsText");
    ASSERT_EQ(before.size(), 1u);

    const auto reward = Named(run.Ui(520), "text", "AdRewardText");
    ASSERT_EQ(reward.size(), 1u) << "the video is at its reward moment";
    for (const int n : Numbers(reward[0].text))
        EXPECT_EQ(n, promised[0]) << "the video says \"" << reward[0].text << "\", the game promises "
                                  << promised[0];

    const auto after = Named(run.Ui(700), "text", "CoinsText");
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(Numbers(before[0].text).size(), 1u) << before[0].text;
    ASSERT_EQ(Numbers(after[0].text).size(), 1u) << after[0].text;
    EXPECT_EQ(Numbers(after[0].text)[0] - Numbers(before[0].text)[0], promised[0])
        << "the game pays its promise";
}

} // namespace
} // namespace smtest
