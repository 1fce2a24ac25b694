#include "platform/settings/SettingsStore.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/settings/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The value column has no declared type on purpose: a column without affinity keeps each value's
// storage class exactly as bound, so a text "12" stays text and a float 1.0 stays a float, and
// the kind of every key survives a restart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// How long a save waits for another process holding the file (a second copy of the game).
constexpr int kBusyTimeoutMs = 1000;

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Steps a statement to completion and makes it ready for the next use.
int Run(sqlite3_stmt* s) {
    int rc;
    do {
        rc = sqlite3_step(s);
    } while (rc == SQLITE_ROW);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

float ToFloat(double d) {
    // Only an outside edit can store a double beyond float range; saturate instead of the
    // undefined narrowing.
    if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::string MoveAsideName(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    // Two damaged files within a second must not overwrite each other: each may hold the only
    // copy of someone's progress.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the main file and its companions aside; empty when the main file could not be moved.
// A companion left behind would be replayed into the fresh database, so one that cannot be moved
// is removed, and when even that fails the fresh file cannot be trusted.
std::string MoveAside(const std::string& path) {
    std::string aside = MoveAsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) fs::remove(from, ec);
        if (ec) return {};
    }
    return aside;
}

} // namespace

struct SettingsStore::Db {
    sqlite3* handle = nullptr;
    Statement upsert, erase, eraseAll, begin, commit, rollback;

    ~Db() {
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        begin.reset();
        commit.reset();
        rollback.reset();
        sqlite3_close(handle);
    }
    Statement Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
        return Statement(s);
    }
    // Runs a statement that is not kept (pragmas and schema at open), giving its first row's
    // first column as text when it has one.
    int Exec(const char* sql, std::string* firstValue = nullptr) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &raw, nullptr);
        if (rc != SQLITE_OK) return rc;
        Statement s(raw);
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW && firstValue) {
            const unsigned char* t = sqlite3_column_text(raw, 0);
            *firstValue = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        }
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(raw);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

SettingsStore::SettingsStore() : lifeline_(std::make_shared<SettingsStore*>(this)) {}

SettingsStore::~SettingsStore() { PlayerPrefs::Forget(this); }

void SettingsStore::Close() {
    db_.reset();
    path_.clear();
    values_.clear();
    changed_.clear();
    cleared_ = false;
}

bool SettingsStore::Open(const std::string& path) {
    Close();
    path_ = path;
    if (path.empty()) {
        Log::Line("Settings: no store path given, settings kept in memory only");
        return false;
    }
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    OpenResult result = TryOpen(path);
    if (result == OpenResult::Damaged) {
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Line("Settings: damaged store at " + path +
                      " could not be moved aside, settings kept in memory only");
            return false;
        }
        Log::Line("Settings: damaged store moved aside to " + aside);
        result = TryOpen(path);
    }
    if (result != OpenResult::Ok) {
        Log::Line("Settings: cannot open store at " + path + ", settings kept in memory only");
        return false;
    }
    return true;
}

SettingsStore::OpenResult SettingsStore::TryOpen(const std::string& path) {
    values_.clear();
    auto db = std::make_unique<Db>();
    int rc = sqlite3_open_v2(path.c_str(), &db->handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite opens lazily: a file of garbage only shows itself at the first read below.
    auto fail = [&](int code) { return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable; };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // A file that cannot be written would lose every save while looking fine.
    if (sqlite3_db_readonly(db->handle, "main") == 1) return OpenResult::Unusable;

    std::string mode;
    if ((rc = db->Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") Log::Line("Settings: WAL journal unavailable, using " + mode);
    if ((rc = db->Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = db->Exec("PRAGMA integrity_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") return OpenResult::Damaged;
    if ((rc = db->Exec(kSchema)) != SQLITE_OK) return fail(rc);

    // A settings table of another shape (no value column) is as unusable as a damaged file.
    Statement load = db->Prepare("SELECT key, value FROM settings");
    if (!load) {
        rc = sqlite3_errcode(db->handle);
        return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : fail(rc);
    }
    while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = load.get();
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!k) continue;
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER:
            values_.emplace(std::move(key), Value(std::int64_t{sqlite3_column_int64(s, 1)}));
            break;
        case SQLITE_FLOAT:
            values_.emplace(std::move(key), Value(sqlite3_column_double(s, 1)));
            break;
        case SQLITE_TEXT: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            values_.emplace(std::move(key),
                            Value(std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)))));
            break;
        }
        default: // NULL (a NaN that was saved) or a blob from an outside edit: treated as absent
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        return fail(rc);
    }
    load.reset();

    db->upsert = db->Prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    db->erase = db->Prepare("DELETE FROM settings WHERE key = ?1");
    db->eraseAll = db->Prepare("DELETE FROM settings");
    db->begin = db->Prepare("BEGIN IMMEDIATE");
    db->commit = db->Prepare("COMMIT");
    db->rollback = db->Prepare("ROLLBACK");
    if (!db->upsert || !db->erase || !db->eraseAll || !db->begin || !db->commit || !db->rollback) {
        values_.clear();
        return OpenResult::Unusable;
    }
    db_ = std::move(db);
    return OpenResult::Ok;
}

void SettingsStore::Put(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        // Bitwise for floats so that -0 replaces 0 and a NaN counts as a change.
        bool same = it->second.index() == value.index() &&
                    (std::holds_alternative<double>(value)
                         ? std::bit_cast<std::uint64_t>(std::get<double>(value)) ==
                               std::bit_cast<std::uint64_t>(std::get<double>(it->second))
                         : it->second == value);
        if (same) return;
        it->second = std::move(value);
    }
    changed_.insert(key);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*v);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<double>(&it->second);
    return v ? ToFloat(*v) : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { Put(key, Value(std::int64_t{value})); }
void SettingsStore::SetFloat(const std::string& key, float value) { Put(key, Value(double{value})); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Put(key, Value(value)); }

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) changed_.insert(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    cleared_ = true;
}

bool SettingsStore::Save() {
    if (!db_) return false;
    if (!hasUnsavedChanges()) return true;
    Db& db = *db_;
    int rc = Run(db.begin.get());
    if (rc == SQLITE_DONE && cleared_) rc = Run(db.eraseAll.get());
    for (auto k = changed_.begin(); rc == SQLITE_DONE && k != changed_.end(); ++k) {
        auto it = values_.find(*k);
        if (it == values_.end()) {
            BindText(db.erase.get(), 1, *k);
            rc = Run(db.erase.get());
            continue;
        }
        sqlite3_stmt* s = db.upsert.get();
        BindText(s, 1, *k);
        if (const auto* i = std::get_if<std::int64_t>(&it->second))
            sqlite3_bind_int64(s, 2, *i);
        else if (const auto* d = std::get_if<double>(&it->second))
            sqlite3_bind_double(s, 2, *d);
        else
            BindText(s, 2, std::get<std::string>(it->second));
        rc = Run(s);
    }
    if (rc == SQLITE_DONE) rc = Run(db.commit.get());
    if (rc != SQLITE_DONE) {
        std::string error = sqlite3_errmsg(db.handle);
        if (!sqlite3_get_autocommit(db.handle)) Run(db.rollback.get());
        Log::Line("Settings: save failed: " + error);
        return false;
    }
    changed_.clear();
    cleared_ = false;
    if (savedListener_) savedListener_();
    return true;
}

} // namespace engine
