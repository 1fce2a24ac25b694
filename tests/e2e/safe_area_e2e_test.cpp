// A tall phone with a notch and a home indicator (1170x2532, 141 px at the top and 102 px at the
// bottom kept clear): the top bar, every popup's close button and the ad banner sit inside the
// safe area, where a thumb can reach them and no notch hides them, on every screen that shows
// them, as the real game lays them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ScreenRun.h"

namespace smtest {
namespace {

constexpr float kWidth = 1170, kHeight = 2532, kTop = 141, kBottom = 102;

struct SafeScreen {
    const char* name;
    const char* script;
    std::uint64_t frame;
    std::vector<const char*> shown; // buttons or texts that must show, each inside the safe area
    bool dailyDue = false;          // the daily reward waits to be claimed
};

// ctest names a case by its printed value: the name, not the bytes of its pointers.
std::ostream& operator<<(std::ostream& os, const SafeScreen& c) { return os << c.name; }

class SafeAreaE2E : public ::testing::TestWithParam<SafeScreen> {};

TEST_P(SafeAreaE2E, WhatThePlayerPressesAndReadsAtTheEdgesStaysInsideIt) {
    const SafeScreen s = GetParam();
    ScreenRun run;
    if (s.dailyDue)
        run.Seed([](engine::SettingsStore& st) {
            st.DeleteKey("LastReward");
            st.DeleteKey("LastRewardTime");
        });
    run.Play(s.script, {s.frame}, "1170x2532", {"--safe-area", "141,102,0,0"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto ui = run.Ui(s.frame);
    for (const char* name : s.shown) {
        std::vector<UiLine> found = Named(ui, "button", name);
        if (found.empty()) found = Named(ui, "text", name);
        ASSERT_FALSE(found.empty()) << name << " is not on the screen";
        for (const UiLine& l : found) {
            EXPECT_GE(l.y0, kBottom - 0.5f) << name << " reaches into the home indicator's band";
            EXPECT_LE(l.y1, kHeight - kTop + 0.5f) << name << " reaches under the notch";
            EXPECT_GE(l.x0, -0.5f) << name;
            EXPECT_LE(l.x1, kWidth + 0.5f) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaE2E,
    ::testing::Values(
        SafeScreen{
            "RestingScreen",
            "",
            30,
            {"ButtonHaptic", "ButtonSound", "ButtonMusic", "ButtonColourAid", "CoinsText", "AdBanner"}},
        SafeScreen{"Level",
                   "5 tap ButtonPlayRandomLevel\n",
                   40,
                   {"ButtonHaptic", "ButtonSound", "ButtonRetry", "LevelCountText", "CoinsText", "AdBanner"}},
        SafeScreen{"LevelPopup", "5 tap ButtonShowLevel\n", 40, {"ButtonCloseLevels", "AdBanner"}},
        SafeScreen{"Shop", "5 tap ButtonOpenShop\n", 40, {"ShopClose", "AdBanner"}},
        SafeScreen{"DailyReward", "", 30, {"ButtonDailyDismiss", "ButtonDailyClaim"}, true},
        // The level painted to its end: the victory screen's counters and rewards.
        SafeScreen{
            "Victory",
            "5 tap ButtonPlayRandomLevel\n12 press 585 1266\n57 release\n62 press 585 1266\n107 release\n"
            "112 press 585 1266\n157 release\n162 press 585 1266\n207 release\n212 press 585 1266\n"
            "257 release\n262 press 585 1266\n307 release\n312 press 585 1266\n357 release\n",
            420,
            {"LevelCountText", "CoinsText", "ButtonRewardDouble", "ButtonRewardSimple"}},
        // The test video the victory's offer plays: its tag and its way out.
        SafeScreen{
            "TestVideo",
            "5 tap ButtonPlayRandomLevel\n12 press 585 1266\n57 release\n62 press 585 1266\n107 release\n"
            "112 press 585 1266\n157 release\n162 press 585 1266\n207 release\n212 press 585 1266\n"
            "257 release\n262 press 585 1266\n307 release\n312 press 585 1266\n357 release\n"
            "425 tap ButtonRewardDouble\n",
            445,
            {"Kind", "AdCloseButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The buy panel over the shop: its close button too. Where the first page's second button (a
// locked category) lies is read from the shop on this screen first.
TEST(SafeAreaBuyPanelE2E, TheBuyPanelsCloseButtonStaysInsideIt) {
    ScreenRun shop;
    shop.Play("5 tap ButtonOpenShop\n", {40}, "1170x2532", {"--safe-area", "141,102,0,0"});
    ASSERT_EQ(shop.exitCode, 0) << shop.out;
    const auto buttons = Named(shop.Ui(40), "button", "ButtonShop");
    ASSERT_GE(buttons.size(), 2u);
    const int x = static_cast<int>((buttons[1].x0 + buttons[1].x1) / 2);
    const int y = static_cast<int>((buttons[1].y0 + buttons[1].y1) / 2);
    ScreenRun run;
    run.Play("5 tap ButtonOpenShop\n40 press " + std::to_string(x) + " " + std::to_string(y) +
                 "\n41 release\n",
             {70}, "1170x2532", {"--safe-area", "141,102,0,0"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto close = Named(run.Ui(70), "button", "ShopBuyClose");
    ASSERT_EQ(close.size(), 1u) << "the buy panel is open";
    EXPECT_GE(close[0].y0, kBottom);
    EXPECT_LE(close[0].y1, kHeight - kTop);
}

} // namespace
} // namespace smtest
