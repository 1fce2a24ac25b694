#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

using engine::SettingsStore;

namespace {

using Kind = std::variant<int, float, std::string>;
// The alternative held in value also says which setter and getter belong to the key.
struct Entry {
    std::string key;
    Kind value;
};

// Keys that would break SQL built from text, and values at the edges of each kind.
const std::vector<Entry>& Entries() {
    // The text "12" must come back as text and not as a number, the empty string and the empty key
    // must count as present, and "a\0b" is given its length of 3 because a plain C string would
    // end after the a.
    static const std::vector<Entry> entries = {
        {"Coins", 0},
        {"LevelNumber", INT_MAX},
        {"Negative", INT_MIN},
        {"MinusOne", -1},
        {"ProgressBarMetaEarn", 0.1f},
        {"NegativeZero", -0.f},
        {"One", 1.f},
        {"Huge", FLT_MAX},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"paletteName", std::string("Palette_Summer")},
        {"BG_001", std::string("RGBA(1.000, 0.000, 0.000, 1.000)")},
        {"Empty", std::string()},
        {"Unicode", std::string("chaussure \xc3\xa9t\xc3\xa9 \xe2\x9c\x93")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"Digits", std::string("12")},
        {"'; DROP TABLE settings; --", std::string("it's \"quoted\"")},
        {"", 7},
        {"Solemark_Level_Sneakers3", 1},
    };
    return entries;
}

// Picks the setter from the kind held, so the store records the same kind that ExpectHolds looks
// for later.
void Write(SettingsStore& s, const Entry& e) {
    if (const auto* i = std::get_if<int>(&e.value))
        s.SetInt(e.key, *i);
    else if (const auto* f = std::get_if<float>(&e.value))
        s.SetFloat(e.key, *f);
    else
        s.SetString(e.key, std::get<std::string>(e.value));
}

// Checks the value and that the key reads as the default under the two other kinds.
void ExpectHolds(const SettingsStore& s, const Entry& e) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    // No entry holds any of these three values, so getting one back proves that the getter
    // returned its default and did not convert a value of another kind.
    const int intSentinel = 424242;
    const float floatSentinel = -123.5f;
    const std::string textSentinel = "<default>";
    EXPECT_TRUE(s.HasKey(e.key));
    if (const auto* i = std::get_if<int>(&e.value)) {
        EXPECT_EQ(s.GetInt(e.key, intSentinel), *i);
        EXPECT_EQ(s.GetFloat(e.key, floatSentinel), floatSentinel);
        EXPECT_EQ(s.GetString(e.key, textSentinel), textSentinel);
    } else if (const auto* f = std::get_if<float>(&e.value)) {
        float got = s.GetFloat(e.key, floatSentinel);
        // Comparing bytes is needed because == calls -0.f and 0.f equal and would let a lost sign
        // pass.
        EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " vs " << *f; // sign of zero too
        EXPECT_EQ(s.GetInt(e.key, intSentinel), intSentinel);
        EXPECT_EQ(s.GetString(e.key, textSentinel), textSentinel);
    } else {
        EXPECT_EQ(s.GetString(e.key, textSentinel), std::get<std::string>(e.value));
        EXPECT_EQ(s.GetInt(e.key, intSentinel), intSentinel);
        EXPECT_EQ(s.GetFloat(e.key, floatSentinel), floatSentinel);
    }
}

// Another connection to the same file, as a second process or a person with a shell would have.
struct RawDb {
    // The connection lasts as long as the object, so the tests put it in a block of its own to
    // have it closed before they go on.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    // Hands back SQLite's result code; callers that depend on the statement compare it with
    // SQLITE_OK.
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

class SettingsStoreTest : public smtest::SettingsTest {};

} // namespace

TEST_F(SettingsStoreTest, TypedValuesSurviveCloseAndReopenWithTheirKind) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path)); // the "saves" folder does not exist yet
        for (const auto& e : Entries())
            Write(s, e);
        // A separate pass after all the writes also shows that no key has overwritten another.
        // Nothing is saved yet, so these values come from the cache.
        for (const auto& e : Entries())
            ExpectHolds(s, e);
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(s.hasUnsavedChanges());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(s.persistent());
    for (const auto& e : Entries())
        ExpectHolds(s, e);
    // The log must be empty altogether: creating the folder, saving and reopening are ordinary
    // events and give no message.
    EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().front();
}

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefault) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_EQ(s.GetInt("Coins"), 0);
    EXPECT_EQ(s.GetInt("LineCat", -1), -1);
    EXPECT_EQ(s.GetFloat("ProgressBarMetaEarn"), 0.f);
    EXPECT_EQ(s.GetFloat("SwipeMenuShowLevelPosition", 0.25f), 0.25f);
    EXPECT_EQ(s.GetString("paletteName"), "");
    EXPECT_EQ(s.GetString("paletteName", "none"), "none");
}

TEST_F(SettingsStoreTest, SettingAnotherKindReplacesTheValueAndItsKind) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("Mixed", 5);
        // Saving the integer first puts a row in the file, so the next save has to replace both
        // the value and its kind in an existing row.
        ASSERT_TRUE(s.Save());
        s.SetString("Mixed", "5");
        // The digits are the same, but GetInt must now give its default: the kind decides, not
        // whether the text could be parsed.
        ExpectHolds(s, {"Mixed", std::string("5")});
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    ExpectHolds(s, {"Mixed", std::string("5")});
    s.SetFloat("Mixed", 5.f);
    ExpectHolds(s, {"Mixed", 5.f});
}

TEST_F(SettingsStoreTest, DeletionsReachTheFileWithTheNextSave) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("A", 1);
        s.SetInt("B", 2);
        s.SetString("C", "three");
        ASSERT_TRUE(s.Save());
        s.DeleteKey("A");
        // Deleting an absent key is allowed and must not make the following save fail.
        s.DeleteKey("NeverThere");
        EXPECT_FALSE(s.HasKey("A"));
        EXPECT_EQ(s.GetInt("A", -1), -1);
        ASSERT_TRUE(s.Save());
    }
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_FALSE(s.HasKey("A"));
        EXPECT_EQ(s.GetInt("B"), 2);
        EXPECT_EQ(s.GetString("C"), "three");
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("B"));
        EXPECT_FALSE(s.HasKey("C"));
        // Order matters within one save: if the delete-all were carried out after the new rows
        // were written, D would vanish with B and C.
        s.SetInt("D", 4); // written after the delete-all within the same save
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.HasKey("B"));
    EXPECT_FALSE(s.HasKey("C"));
    EXPECT_EQ(s.GetInt("D"), 4);
}

// The contract the game's own save points rely on: nothing reaches the file without Save.
TEST_F(SettingsStoreTest, ChangesWithoutSaveAreVisibleButLostOnReopen) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("Coins", 100);
        s.SetInt("LevelNumber", 3);
        ASSERT_TRUE(s.Save());
        // From here on there is an overwritten key, a new key and a deleted key, none of them
        // saved. The same store sees all three changes, while the file still has 100 coins and
        // level 3.
        s.SetInt("Coins", 250);
        s.SetFloat("ProgressBarMetaEarn", 0.5f);
        s.DeleteKey("LevelNumber");
        EXPECT_EQ(s.GetInt("Coins"), 250);
        EXPECT_EQ(s.GetFloat("ProgressBarMetaEarn"), 0.5f);
        EXPECT_FALSE(s.HasKey("LevelNumber"));
        EXPECT_TRUE(s.hasUnsavedChanges());
    }
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("Coins"), 100);
        EXPECT_FALSE(s.HasKey("ProgressBarMetaEarn"));
        EXPECT_EQ(s.GetInt("LevelNumber"), 3);
        // The block ends without Save, so this deletion is dropped with the store and Coins is
        // still 100 at the next open.
        s.DeleteAll();
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("Coins"), 100);
}

// A save writes the keys that changed, not the whole cache: a row changed behind the store's
// back (by another copy of the game) is left alone by a save that did not touch it.
TEST_F(SettingsStoreTest, SaveWritesOnlyChangedKeys) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("Mine", 1);
    s.SetInt("Theirs", 1);
    ASSERT_TRUE(s.Save());
    {
        RawDb other(path);
        // The raw update commits at once, but s does not notice and goes on holding 1 for Theirs.
        ASSERT_EQ(other.Exec("UPDATE settings SET value = 99 WHERE key = 'Theirs'"), SQLITE_OK);
    }
    s.SetInt("Mine", 2);
    s.SetInt("Theirs", 1); // same value as held: not a change
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(s.Save()); // nothing left to write

    // A fresh store is needed to see the 99, as s would answer from its cache. Had the save
    // written every key, the file would hold 1 again.
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("Mine"), 2);
    EXPECT_EQ(reopened.GetInt("Theirs"), 99);
}

TEST_F(SettingsStoreTest, FailedSaveReportsFailureAndKeepsChangesForTheNextSave) {
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("Coins", 10);
    {
        RawDb other(path);
        // BEGIN IMMEDIATE takes the write lock without changing anything, so Save fails for a
        // reason that goes away with the ROLLBACK.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK); // holds the write lock past the timeout
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(LinesContaining("Settings: save failed: ").size(), 1u);
        EXPECT_TRUE(s.hasUnsavedChanges());
        other.Exec("ROLLBACK");
    }
    // Coins is not set again: the retry succeeds with the change that the failed save left
    // pending.
    EXPECT_TRUE(s.Save());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("Coins"), 10);
}

TEST_F(SettingsStoreTest, ReopeningDropsWhatTheStoreHeld) {
    std::string other = dir + "/other.db";
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("Coins", 5);
    ASSERT_TRUE(s.Save());
    // Open on a store already in use switches it to the new file. Coins was held and saved under
    // the first path, and must not show through in the second.
    ASSERT_TRUE(s.Open(other));
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_EQ(s.path(), other);
}

TEST_F(SettingsStoreTest, StoreThatWasNeverOpenedWorksInMemory) {
    SettingsStore s;
    EXPECT_FALSE(s.persistent());
    s.SetInt("Coins", 3);
    EXPECT_EQ(s.GetInt("Coins"), 3);
    EXPECT_FALSE(s.Save()); // nothing was persisted, and Save says so
    EXPECT_EQ(s.GetInt("Coins"), 3);
}

TEST_F(SettingsStoreTest, NanIsKeptInMemoryAndReadsAsTheDefaultAfterARestart) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        // SQLite turns NaN into NULL, so it cannot survive in the file; the save must succeed all
        // the same.
        s.SetFloat("ProgressBarMetaEarn", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(s.GetFloat("ProgressBarMetaEarn")));
        ASSERT_TRUE(s.Save());
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    // This comparison would also catch a NaN that came back, since NaN is equal to nothing, itself
    // included.
    EXPECT_EQ(s.GetFloat("ProgressBarMetaEarn", 0.f), 0.f);
}

// A value an outside edit stored as another kind reads as a number when the whole of it is one,
// and the text for the log line is the value as stored, written the shortest way that reads back.
TEST_F(SettingsStoreTest, GetNumberReadsAnyKindAndSaysWhatWasStored) {
    struct Case {
        Kind stored;
        std::optional<double> number;
        const char* asStored;
    } const cases[] = {
        {12, 12., "12"},
        {12.5f, 12.5, "12.5"},
        {0.1f, double{0.1f}, "0.10000000149011612"},
        {1099511627776.f, 1099511627776., "1099511627776"},
        {-1e30f, double{-1e30f}, "-1.0000000150474662e+30"},
        {std::string("12"), 12., "'12'"},
        {std::string("-3.5e2"), -350., "'-3.5e2'"},
        {std::string(" 12"), std::nullopt, "' 12'"},
        {std::string("+12"), std::nullopt, "'+12'"},
        {std::string("0x10"), std::nullopt, "'0x10'"},
        {std::string("12abc"), std::nullopt, "'12abc'"},
        {std::string("1e400"), std::nullopt, "'1e400'"},
        {std::string(), std::nullopt, "''"},
    };
    SettingsStore s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asStored);
        std::visit(
            [&s](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    s.SetInt("LevelNumber", v);
                else if constexpr (std::is_same_v<T, float>)
                    s.SetFloat("LevelNumber", v);
                else
                    s.SetString("LevelNumber", v);
            },
            c.stored);
        std::string found;
        EXPECT_EQ(s.GetNumber("LevelNumber", &found), c.number);
        EXPECT_EQ(found, c.asStored);
    }
    EXPECT_EQ(s.GetNumber("Coins"), std::nullopt);
}

// Rows no release of the game writes (an edit by hand, another tool) read as defaults.
TEST_F(SettingsStoreTest, ForeignRowsReadAsDefaults) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        // Saving one row first leaves a file with its settings table in place for the raw insert
        // below.
        s.SetInt("Seed", 0);
        ASSERT_TRUE(s.Save());
    }
    {
        RawDb other(path);
        // 9000000000 is above INT_MAX (2147483647), and 1e300 is far above the largest float,
        // about 3.4e38. The blob and the NULL belong to none of the three kinds.
        ASSERT_EQ(other.Exec("INSERT INTO settings VALUES('Big', 9000000000), ('Blob', x'0102'), "
                             "('Wide', 1e300), ('Nothing', NULL)"),
                  SQLITE_OK);
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    // An integer out of range is neither cut to 32 bits nor clamped; the getter gives its default.
    EXPECT_EQ(s.GetInt("Big", -1), -1);
    EXPECT_FALSE(s.HasKey("Blob"));
    EXPECT_FALSE(s.HasKey("Nothing"));
    // A real number out of range is treated differently from the integer: it is narrowed to
    // infinity and not replaced by the default.
    EXPECT_EQ(s.GetFloat("Wide"), std::numeric_limits<float>::infinity());
}

// A browser keeps the lasting copy of the data folder elsewhere and writes it back on this call:
// it must come for every save that reached the file and every checkpoint (which rewrites the
// main file and empties the WAL), and only for those.
TEST_F(SettingsStoreTest, TheSavedListenerHearsEverySaveAndCheckpointThatChangedTheFiles) {
    int heard = 0;
    SettingsStore memory;
    memory.SetSavedListener([&heard] { ++heard; });
    memory.SetInt("Coins", 1);
    EXPECT_FALSE(memory.Save());
    EXPECT_EQ(heard, 0) << "a store in memory wrote nothing";

    SettingsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetSavedListener([&heard] { ++heard; });
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(heard, 0) << "nothing was pending";
    s.SetInt("Coins", 10);
    {
        RawDb other(path);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        EXPECT_FALSE(s.Save());
        other.Exec("ROLLBACK");
    }
    EXPECT_EQ(heard, 0) << "the failed save wrote nothing";
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(heard, 1);
    s.SetSavedListener(nullptr);
    s.SetInt("Coins", 11);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(heard, 1);
    s.SetSavedListener([&heard] { ++heard; });
    EXPECT_TRUE(s.Checkpoint());
    EXPECT_EQ(heard, 2) << "a copy taken after the save alone would pair the old main file with an empty WAL";
}
