#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/World.h"
#include "platform/settings/AttachSettingsToWorld.h"
#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

using engine::SettingsStore;

namespace {

// Forgets a scroll position at quit, as the level menu does: the write happens in the quit call
// itself and must still reach the file.
class ForgetsAtQuit : public engine::MonoBehaviour {
public:
    engine::SettingsStore* store = nullptr;
    void OnApplicationPause(bool paused) override {
        if (paused) store->SetInt("PausedOnce", 1);
    }
    void OnApplicationQuit() override { store->SetFloat("SwipeMenuShowLevelPosition", 0.f); }
};

class AttachSettingsToWorldTest : public smtest::SettingsTest {
protected:
    // What a fresh start of the app would read.
    int SavedCoins() {
        SettingsStore other;
        EXPECT_TRUE(other.Open(path));
        return other.GetInt("Coins", -1);
    }
};

} // namespace

TEST_F(AttachSettingsToWorldTest, PauseAndQuitSaveUnsavedChanges) {
    engine::World w;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    engine::AttachSettingsToWorld(w, s);

    s.SetInt("Coins", 1);
    w.ApplicationPause(false); // coming back is not a save point
    EXPECT_EQ(SavedCoins(), -1);
    w.ApplicationPause(true);
    EXPECT_EQ(SavedCoins(), 1);

    s.SetInt("Coins", 2);
    w.ApplicationQuit();
    EXPECT_EQ(SavedCoins(), 2);
}

TEST_F(AttachSettingsToWorldTest, WorldOutlivingTheStoreDoesNotTouchIt) {
    engine::World w;
    {
        auto s = std::make_unique<SettingsStore>();
        ASSERT_TRUE(s->Open(path));
        engine::AttachSettingsToWorld(w, *s);
        s->SetInt("Coins", 5);
    }
    w.ApplicationPause(true);
    w.ApplicationQuit();
    EXPECT_EQ(SavedCoins(), -1);
}

TEST_F(AttachSettingsToWorldTest, WritesMadeInTheGamesOwnPauseAndQuitCallsAreSaved) {
    engine::World w;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetFloat("SwipeMenuShowLevelPosition", 0.6f);
    ASSERT_TRUE(s.Save());
    engine::AttachSettingsToWorld(w, s);
    engine::GameObject::Create("Menu")->AddComponent<ForgetsAtQuit>()->store = &s;

    w.ApplicationPause(true);
    w.ApplicationQuit();
    SettingsStore restarted;
    ASSERT_TRUE(restarted.Open(path));
    EXPECT_EQ(restarted.GetInt("PausedOnce"), 1);
    EXPECT_EQ(restarted.GetFloat("SwipeMenuShowLevelPosition", -1.f), 0.f);
}

// A backup that copies only settings.db, or a -wal file lost with the app killed in the
// background, must still find every save made before the pause.
TEST_F(AttachSettingsToWorldTest, PauseLeavesEverySaveInTheMainFile) {
    engine::World w;
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    engine::AttachSettingsToWorld(w, s);
    s.SetInt("Coins", 70);
    s.SetInt("LevelNumber", 9);
    ASSERT_TRUE(s.Save());
    w.ApplicationPause(true);

    const std::string copy = dir + "/backup/settings.db";
    std::filesystem::create_directories(dir + "/backup");
    std::filesystem::copy_file(path, copy);
    SettingsStore restored;
    ASSERT_TRUE(restored.Open(copy));
    EXPECT_EQ(restored.GetInt("Coins"), 70);
    EXPECT_EQ(restored.GetInt("LevelNumber"), 9);
}
