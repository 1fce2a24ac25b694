// A -wal found beside the store when it opens: SQLite replays any valid one over the main file,
// so one that was not written for this settings.db (a backup restored beside the -wal of an
// older run, the -wal of another database) is set aside with one line and the store opens as
// its main file has it; the store's own -wal, copied with it, is still replayed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

using engine::SettingsStore;

namespace {

class SettingsWalTest : public smtest::SettingsTest {
protected:
    // The -wal of a store at level, as a backup taken while the game runs copies it (the
    // store open, its last save still in the -wal); main gets the settings.db of that moment.
    std::string WalOfRunningStore(int level, std::string* main = nullptr) {
        SettingsStore s;
        EXPECT_TRUE(s.Open(path));
        s.SetInt("LevelNumber", level);
        s.SetInt("Coins", 10 * level);
        EXPECT_TRUE(s.Save());
        if (main) *main = ReadFile(path);
        return ReadFile(path + "-wal");
    }
    // The -wal of a database that is not a store of the game, with page_size bytes a page.
    std::string WalOfAnotherDatabase(int pageSize) {
        const std::string other = dir + "/other-" + std::to_string(pageSize) + ".db";
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) +
                                "; PRAGMA journal_mode=WAL;"
                                "CREATE TABLE settings(key TEXT PRIMARY KEY, value);"
                                "INSERT INTO settings VALUES('LevelNumber', 2), ('Coins', 0)";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        std::string wal = ReadFile(other + "-wal");
        sqlite3_close(db);
        return wal;
    }
    // The store closed cleanly at level (its WAL folded back in, no -wal left).
    void CloseStoreAt(int level) {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("LevelNumber", level);
        s.SetInt("Coins", 10 * level);
        ASSERT_TRUE(s.Save());
        s.Close();
        ASSERT_FALSE(std::filesystem::exists(path + "-wal"));
    }
};

TEST_F(SettingsWalTest, AWalThatDoesNotBelongIsSetAsideAndTheStoreKeepsItsValues) {
    struct Case {
        const char* name;
        std::string wal;
        const char* why;
    };
    std::vector<Case> cases;
    // A store restored from a backup at level 300 beside the -wal its own run left at level 6.
    const std::string olderWal = WalOfRunningStore(6);
    cases.push_back({"older -wal of the same store", olderWal, "the store is newer than it"});
    cases.push_back(
        {"-wal of another database", WalOfAnotherDatabase(4096), "it was written for another database"});
    cases.push_back({"-wal of another page size", WalOfAnotherDatabase(1024),
                     "its pages are of 1024 bytes, the store's of 4096"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.wal.size(), 32u);
        CloseStoreAt(300);
        for (const auto& f : FilesStartingWith(path + "-wal.damaged"))
            std::filesystem::remove(f);
        WriteFile(path + "-wal", c.wal);
        engine::Log::ClearCaptured();

        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("LevelNumber"), 300);
        EXPECT_EQ(s.GetInt("Coins"), 3000);
        const auto lines = LinesContaining("Settings:");
        EXPECT_EQ(lines.size(), 1u);
        for (const auto& line : lines)
            EXPECT_NE(line.find(path + "-wal does not belong to the store (" + c.why + "), set aside to " +
                                path + "-wal.damaged-"),
                      std::string::npos)
                << line;
        // Set aside as it was, and the store saves and reopens as its own again.
        const auto aside = FilesStartingWith(path + "-wal.damaged");
        EXPECT_EQ(aside.size(), 1u);
        if (!aside.empty()) {
            EXPECT_EQ(ReadFile(aside[0]), c.wal);
        }
        s.SetInt("Coins", 3001);
        ASSERT_TRUE(s.Save());
        s.Close();
        SettingsStore again;
        ASSERT_TRUE(again.Open(path));
        EXPECT_EQ(again.GetInt("LevelNumber"), 300);
        EXPECT_EQ(again.GetInt("Coins"), 3001);
        EXPECT_EQ(LinesContaining("does not belong").size(), 1u);
    }
}

// A backup that copies settings.db and its -wal from the same moment restores the latest save.
TEST_F(SettingsWalTest, TheStoresOwnWalCopiedWithItIsReplayed) {
    std::string main;
    const std::string wal = WalOfRunningStore(6, &main);
    CloseStoreAt(300);
    WriteFile(path, main);
    WriteFile(path + "-wal", wal);
    engine::Log::ClearCaptured();

    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("LevelNumber"), 6);
    EXPECT_EQ(s.GetInt("Coins"), 60);
    EXPECT_TRUE(LinesContaining("Settings:").empty());
    EXPECT_TRUE(FilesStartingWith(path + "-wal.damaged").empty());
}

} // namespace
