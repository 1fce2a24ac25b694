#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

using engine::SettingsStore;

namespace {

class SettingsDamageTest : public smtest::SettingsTest {
protected:
    // A real store file of several pages, closed cleanly (its WAL folded back in).
    std::string MakeRealStore() {
        SettingsStore s;
        EXPECT_TRUE(s.Open(path));
        for (int i = 0; i < 400; ++i)
            s.SetString("Solemark_Level_Key" + std::to_string(i), std::string(40, 'x'));
        EXPECT_TRUE(s.Save());
        s.Close();
        return ReadFile(path);
    }
    static std::string RandomBytes(std::size_t n, unsigned seed) {
        std::mt19937 rng(seed);
        std::string out(n, '\0');
        for (auto& c : out)
            c = static_cast<char>(rng());
        return out;
    }

    // Opens the damaged file and checks the whole recovery: one log line naming where the file
    // went, its bytes kept there, an empty store that saves and reopens. Stale -wal and -shm
    // files lie beside it, as after a crash; SQLite drops invalid ones while it reads the file,
    // so they must simply not leak into the fresh store.
    void ExpectMovedAsideAndFresh(const std::string& damaged) {
        WriteFile(path + "-wal", "stale wal of the damaged file");
        WriteFile(path + "-shm", "stale shm");
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_TRUE(s.persistent());
        auto lines = LinesContaining("Settings:");
        ASSERT_EQ(lines.size(), 1u);
        const std::string lead = "Settings: damaged store moved aside to " + path + ".damaged-";
        ASSERT_EQ(lines[0].rfind(lead, 0), 0u) << lines[0];
        // What could still be read has come along, word for word; nothing else has.
        const std::size_t comma = lines[0].find(", ", lead.size());
        std::string stamp = lines[0].substr(lead.size(), comma == std::string::npos ? std::string::npos
                                                                                    : comma - lead.size());
        ASSERT_FALSE(stamp.empty());
        EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << lines[0];
        const std::size_t from = lines[0].find(path);
        std::string aside =
            lines[0].substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        EXPECT_EQ(ReadFile(aside), damaged);
        int carried = 0;
        for (int i = 0; i < 400; ++i)
            if (s.HasKey("Solemark_Level_Key" + std::to_string(i))) {
                ++carried;
                EXPECT_EQ(s.GetString("Solemark_Level_Key" + std::to_string(i)), std::string(40, 'x'));
            }
        if (comma == std::string::npos)
            EXPECT_EQ(carried, 0);
        else
            EXPECT_EQ(lines[0].substr(comma),
                      ", " + std::to_string(carried) + " readable values carried over");
        s.SetInt("Coins", 12);
        ASSERT_TRUE(s.Save());
        s.Close();
        engine::Log::ClearCaptured();
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("Coins"), 12);
        EXPECT_TRUE(LinesContaining("Settings:").empty());
    }
};

} // namespace

TEST_F(SettingsDamageTest, RandomBytesAreMovedAside) {
    for (std::size_t size : {std::size_t{10}, std::size_t{4096}, std::size_t{20000}}) {
        SCOPED_TRACE(size);
        std::string junk = RandomBytes(size, static_cast<unsigned>(size));
        WriteFile(path, junk);
        ExpectMovedAsideAndFresh(junk);
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        engine::Log::ClearCaptured();
    }
}

TEST_F(SettingsDamageTest, TruncatedStoreIsMovedAside) {
    std::string real = MakeRealStore();
    ASSERT_GT(real.size(), 4u * 4096u);
    for (std::size_t keep : {std::size_t{60}, std::size_t{4096}, real.size() / 2, real.size() - 4096}) {
        SCOPED_TRACE(keep);
        std::string cut = real.substr(0, keep);
        WriteFile(path, cut);
        ExpectMovedAsideAndFresh(cut);
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        engine::Log::ClearCaptured();
    }
}

TEST_F(SettingsDamageTest, OverwrittenPagesAreMovedAside) {
    std::string real = MakeRealStore();
    std::string hit = real;
    hit.replace(2 * 4096, 4096, RandomBytes(4096, 7)); // a table page, the header intact
    WriteFile(path, hit);
    ExpectMovedAsideAndFresh(hit);
}

// A store damaged in one place whose rows all still read (a key moved out of its order): the
// player keeps their level and coins, and the log says how many values came along.
TEST_F(SettingsDamageTest, ADamagedStoreThatStillReadsKeepsItsRows) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("LevelNumber", 5);
        s.SetInt("Coins", 600);
        s.SetInt("Bruised", 1);
        ASSERT_TRUE(s.Save());
        ASSERT_TRUE(s.Checkpoint());
    }
    std::string bytes = ReadFile(path);
    const std::size_t key = bytes.find("Bruised");
    ASSERT_NE(key, std::string::npos);
    bytes[key] = 'Z'; // out of the keys' order: the check fails, the rows read
    WriteFile(path, bytes);
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("LevelNumber"), 5);
    EXPECT_EQ(s.GetInt("Coins"), 600);
    const auto lines = LinesContaining("Settings: damaged store moved aside to ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(", 3 readable values carried over"), std::string::npos) << lines[0];
    s.Close();
    // Carried into the fresh store, not only into memory.
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("LevelNumber"), 5);
    EXPECT_TRUE(LinesContaining("damaged").size() == 1u);
}

// A store of another shape opens and reads, but no save could ever reach it: it is set aside
// like damage, and what can be read of it moves into the fresh store.
TEST_F(SettingsDamageTest, StoreOfAnotherShapeIsSetAsideWithItsProgress) {
    struct Case {
        const char* shape;
        const char* sql;
        int carriedLevel; // -1: nothing of it can be read
    };
    const Case cases[] = {
        {"no value column", "CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES('x')", -1},
        {"no primary key",
         "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('LevelNumber', 7)", 7},
        {"integer key",
         "CREATE TABLE settings(key INTEGER PRIMARY KEY, value); INSERT INTO settings VALUES(3, 7)", -1},
        {"strict integer value",
         "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER) STRICT;"
         "INSERT INTO settings VALUES('LevelNumber', 7)",
         7},
        {"a view",
         "CREATE TABLE t(key TEXT, value); INSERT INTO t VALUES('LevelNumber', 7);"
         "CREATE VIEW settings AS SELECT key, value FROM t",
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        engine::Log::ClearCaptured();
        {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        auto lines = LinesContaining("Settings:");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("store of another shape moved aside to " + path + ".damaged-"),
                  std::string::npos)
            << lines[0];
        const auto asides = FilesStartingWith(path + ".damaged-");
        ASSERT_EQ(asides.size(), 1u);
        // Kept whole as a database (opening it switched its journal to WAL, nothing more).
        EXPECT_EQ(ReadFile(asides[0]).rfind("SQLite format 3", 0), 0u);
        EXPECT_EQ(s.GetInt("LevelNumber", -1), c.carriedLevel);
        EXPECT_TRUE(s.saveProblem().empty());

        s.SetInt("Coins", 12);
        ASSERT_TRUE(s.Save());
        s.Close();
        engine::Log::ClearCaptured();
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("Coins"), 12);
        EXPECT_EQ(s.GetInt("LevelNumber", -1), c.carriedLevel);
        EXPECT_TRUE(LinesContaining("Settings:").empty());
    }
}

TEST_F(SettingsDamageTest, EmptyFileIsAFreshStoreNotDamage) {
    WriteFile(path, ""); // what a kill right after creating the file leaves
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(LinesContaining("Settings:").empty());
    s.SetInt("Coins", 1);
    EXPECT_TRUE(s.Save());
}

TEST_F(SettingsDamageTest, SecondDamageInTheSameSecondKeepsBothCopies) {
    WriteFile(path, RandomBytes(5000, 1));
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.Close();
    WriteFile(path, RandomBytes(5000, 2));
    ASSERT_TRUE(s.Open(path));
    s.Close();
    auto asides = FilesStartingWith(path + ".damaged-");
    ASSERT_EQ(asides.size(), 2u);
    EXPECT_NE(ReadFile(asides[0]), ReadFile(asides[1]));
    EXPECT_EQ(LinesContaining("moved aside").size(), 2u);
}

// Root ignores permission bits, so a folder that cannot exist is the dependable way to get a
// store that cannot be created: its parent is a plain file.
TEST_F(SettingsDamageTest, StoreThatCannotBeCreatedWorksInMemory) {
    WriteFile(dir + "/blocker", "a file where a folder should be");
    std::string nowhere = dir + "/blocker/saves/settings.db";
    SettingsStore s;
    EXPECT_FALSE(s.Open(nowhere));
    EXPECT_FALSE(s.persistent());
    auto lines = LinesContaining("Settings:");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Settings: cannot open store at " + nowhere + ", settings kept in memory only");
    s.SetInt("Coins", 4);
    s.SetString("paletteName", "Night");
    EXPECT_EQ(s.GetInt("Coins"), 4);
    EXPECT_EQ(s.GetString("paletteName"), "Night");
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetInt("Coins"), 4);
}

// Whatever sits at the store's name that SQLite cannot use as a file is set aside whole (the
// link itself, not what it points to), and a fresh store takes its place.
TEST_F(SettingsDamageTest, WhatIsNotAFileAtTheStorePathIsSetAside) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    struct Case {
        const char* what;
        void (*make)(const std::string& at, const std::string& scratch);
        std::filesystem::file_type asideType;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::string& at, const std::string&) { std::filesystem::create_directories(at); },
         std::filesystem::file_type::directory},
        {"a pipe", [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"a link to nothing",
         [](const std::string& at, const std::string& scratch) {
             std::filesystem::create_symlink(scratch + "/gone/settings.db", at);
         },
         std::filesystem::file_type::symlink},
        {"a link to a folder",
         [](const std::string& at, const std::string& scratch) {
             std::filesystem::create_directories(scratch + "/elsewhere");
             std::filesystem::create_symlink(scratch + "/elsewhere", at);
         },
         std::filesystem::file_type::symlink},

        // A store elsewhere: saves would be written there, with its journal files beside it.
        {"a link to a file",
         [](const std::string& at, const std::string& scratch) {
             SettingsStore outside;
             ASSERT_TRUE(outside.Open(scratch + "/outside/settings.db"));
             outside.SetInt("LevelNumber", 99);
             ASSERT_TRUE(outside.Save());
             outside.Close();
             std::filesystem::create_symlink(scratch + "/outside/settings.db", at);
         },
         std::filesystem::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Log::ClearCaptured();
        c.make(path, dir);
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        ASSERT_EQ(LinesContaining("Settings:").size(), 1u);
        ASSERT_EQ(LinesContaining(path + " was " + std::string(c.what) + ", moved aside").size(), 1u);
        const auto asides = FilesStartingWith(path + ".damaged-");
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_EQ(std::filesystem::symlink_status(asides[0]).type(), c.asideType);
        s.SetInt("LevelNumber", 4);
        ASSERT_TRUE(s.Save());
        s.Close();
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("LevelNumber"), 4);
        s.Close();
        // Nothing was written where a link pointed.
        if (std::filesystem::exists(dir + "/outside/settings.db")) {
            EXPECT_FALSE(std::filesystem::exists(dir + "/outside/settings.db-wal"));
            SettingsStore outside;
            ASSERT_TRUE(outside.Open(dir + "/outside/settings.db"));
            EXPECT_EQ(outside.GetInt("LevelNumber"), 99);
        }
    }
}

// Root writes whatever the permission bits say: the checks of a read-only store run in a child
// that has given up root, on files handed to the user it became.
class ReadOnlyStoreTest : public smtest::SettingsTest {
protected:
    static constexpr uid_t kNobody = 65534;
    void GiveAway(const std::string& p) {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
        }
    }
    template <typename Body>
    void AsUnprivileged(Body body) {
        EXPECT_EXIT(
            {
                if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::_Exit(3);
                body();
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    // A clean store holding a player's progress, its WAL folded back in.
    void MakeStore() {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("LevelNumber", 31);
        s.SetInt("Coins", 540);
        ASSERT_TRUE(s.Save());
        s.Close();
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    }
    static void ExpectReadButNotSaved(const std::string& path) {
        SettingsStore s;
        EXPECT_FALSE(s.Open(path));
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(s.GetInt("LevelNumber"), 31);
        EXPECT_EQ(s.GetInt("Coins"), 540);
        EXPECT_FALSE(s.saveProblem().empty());
        int lines = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.find("Settings:") != std::string::npos) {
                ++lines;
                EXPECT_NE(l.find("cannot be written (2 values read), settings kept in memory only"),
                          std::string::npos)
                    << l;
            }
        EXPECT_EQ(lines, 1);
        s.SetInt("Coins", 600); // the run goes on with what the player earns meanwhile
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(s.GetInt("Coins"), 600);
    }
};

TEST_F(ReadOnlyStoreTest, ReadOnlyFileIsReadForTheRun) {
    MakeStore();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    GiveAway(folder);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    AsUnprivileged([this] { ExpectReadButNotSaved(path); });
}

TEST_F(ReadOnlyStoreTest, StoreInAReadOnlyFolderIsReadForTheRun) {
    MakeStore();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    GiveAway(path);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    AsUnprivileged([this] { ExpectReadButNotSaved(path); });
    chmod(folder.c_str(), 0755);
}
