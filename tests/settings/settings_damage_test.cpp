#include <gtest/gtest.h>
#include <sqlite3.h>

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
        std::string stamp = lines[0].substr(lead.size());
        ASSERT_FALSE(stamp.empty());
        EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << lines[0];
        std::string aside = lines[0].substr(lines[0].find(path));
        EXPECT_EQ(ReadFile(aside), damaged);

        EXPECT_FALSE(s.HasKey("Solemark_Level_Key0"));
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

TEST_F(SettingsDamageTest, DatabaseOfAnotherShapeIsMovedAside) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ExpectMovedAsideAndFresh(ReadFile(path));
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

TEST_F(SettingsDamageTest, StorePathThatIsAFolderWorksInMemory) {
    std::filesystem::create_directories(path);
    SettingsStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_EQ(LinesContaining("Settings: cannot open store at").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path)); // not mistaken for damage and moved
    s.SetFloat("ProgressBarMetaEarn", 0.5f);
    EXPECT_EQ(s.GetFloat("ProgressBarMetaEarn"), 0.5f);
}
