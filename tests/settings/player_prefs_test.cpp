/*
 * Checks the static PlayerPrefs calls, which forward to one current store shared by the whole
 * program. SetStore chooses that store, and with null, or once the chosen store is destroyed, the
 * calls fall back to a built-in store in memory. Since that fallback outlives a test, the fixture
 * empties it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

using engine::PlayerPrefs;
using engine::SettingsStore;

namespace {

class PlayerPrefsTest : public smtest::SettingsTest {
protected:
    void TearDown() override {
        // Detaching comes first so that the DeleteAll below clears the built-in store and not one
        // a test had set.
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::DeleteAll(); // the built-in store lives as long as the program
        SettingsTest::TearDown();
    }
};

} // namespace

TEST_F(PlayerPrefsTest, WithoutAStoreValuesLiveInMemory) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("Coins", 30);
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.25f);
    PlayerPrefs::SetString("paletteName", "Pastel");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 30);
    EXPECT_EQ(PlayerPrefs::GetFloat("ProgressBarMetaEarn"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("paletteName"), "Pastel");
    EXPECT_EQ(PlayerPrefs::GetInt("HasFinishFTUE", 0), 0);
    // The built-in store has no file, so Save reports that nothing was persisted.
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("Coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("paletteName"));
}

TEST_F(PlayerPrefsTest, CallsGoToTheCurrentStoreAndReachItsFile) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        PlayerPrefs::SetStore(&s);
        PlayerPrefs::SetInt("LevelNumber", 8);
        EXPECT_EQ(s.GetInt("LevelNumber"), 8);
        EXPECT_TRUE(PlayerPrefs::HasKey("LevelNumber"));
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetStore(nullptr);
        // The value went to s alone; the built-in store, current again, has no such key.
        EXPECT_FALSE(PlayerPrefs::HasKey("LevelNumber"));
    }
    // The first store is gone by now, so the 8 can come from nowhere but the file.
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("LevelNumber"), 8);
}

TEST_F(PlayerPrefsTest, DestroyedStoreStopsBeingCurrent) {
    SettingsStore* builtIn = &PlayerPrefs::store();
    auto s = std::make_unique<SettingsStore>();
    PlayerPrefs::SetStore(s.get());
    PlayerPrefs::SetInt("Coins", 1);
    EXPECT_EQ(&PlayerPrefs::store(), s.get());
    // No SetStore(nullptr) here: destruction by itself must detach the store, or PlayerPrefs would
    // keep a dangling pointer.
    s.reset();
    EXPECT_EQ(&PlayerPrefs::store(), builtIn);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::SetInt("Coins", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2);
}
