// A phone kills the game right after a purchase in the shop: the real game, playing by itself
// with coins enough for a category, buys one and is killed on the spot. The next start must
// find the coins and the unlock together: both kept (the purchase saved them at once in one
// save), never the category with the coins given back nor the coins spent on nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/tables/Catalog.h"
#include "content/tables/ShoeKind.h"
#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// The unlock key of the category with this asset name.
std::string UnlockKey(const std::string& assetName) {
    for (const auto& c : content::Categories())
        if (c.assetName == assetName) return "Solemark_Cat_" + std::string(content::ShoeKindName(c.kind));
    return {};
}

TEST(ShopKillE2E, APurchaseKilledAtOnceKeepsBothTheCoinsAndTheUnlock) {
    ASSERT_TRUE(std::filesystem::exists(GameBinary()));
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto db = (data / "settings.db").string();
    constexpr int kCoins = 700;
    {
        // A player past the tutorial with coins for the cheaper categories.
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(db));
        store.SetInt("HasFinishFTUE", 1);
        store.SetInt("LevelNumber", 2);
        store.SetInt("Coins", kCoins);
        ASSERT_TRUE(store.Save());
    }

    const std::string mark = "Autoplay: bought ";
    const std::string out =
        RunUntilLine({"--headless", "--autoplay", "--seed", "5", "--data-dir", data.string()}, mark, 120);
    ASSERT_FALSE(out.empty()) << "nothing was bought";
    // "Autoplay: bought NAME (C coins)"
    const std::size_t at = out.rfind(mark) + mark.size();
    const std::size_t open = out.find(" (", at);
    const std::string name = out.substr(at, open - at);
    const int left = std::stoi(out.substr(open + 2));
    const std::string key = UnlockKey(name);
    ASSERT_FALSE(key.empty()) << name;
    ASSERT_LT(left, kCoins);

    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(db));
    EXPECT_EQ(store.GetInt("Coins", -1), left);
    EXPECT_EQ(store.GetInt(key, 0), 1);
}

} // namespace
} // namespace smtest
