#include "platform/settings/SettingsStore.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/base/Check.h"
#include "platform/base/DataFiles.h"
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

// What sits at path when it is not a file the store may use (a folder, a FIFO, a link of any
// kind); empty for a file or nothing at all.
std::string NotAStoreFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status entry = fs::symlink_status(path, ec);
    if (ec || entry.type() == fs::file_type::not_found) return {};
    if (entry.type() == fs::file_type::symlink) {
        const fs::file_status target = fs::status(path, ec);
        if (target.type() == fs::file_type::not_found) return "a link to nothing";
        if (target.type() == fs::file_type::directory) return "a link to a folder";
        if (target.type() != fs::file_type::regular) return "a link to something that is not a file";
        // The store is never reached through a link: saves would go wherever it points.
        return "a link to a file";
    }
    switch (entry.type()) {
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a pipe";
    default:
        return "not a file";
    }
}

// The game's mark in the header of its stores ("Solm"): a WAL whose copy of the header carries
// another mark was written for another database.
constexpr std::uint32_t kApplicationId = 0x536f6c6d;

std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool ReadBytes(const std::string& file, std::string& out, std::size_t max) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    out.resize(max);
    out.resize(std::fread(out.data(), 1, max, f));
    std::fclose(f);
    return true;
}

// SQLite's WAL checksum over n bytes (a multiple of 8), carried on from s.
void WalChecksum(bool bigEndian, const unsigned char* p, std::size_t n, std::uint32_t s[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t x0 = Big32(p + i), x1 = Big32(p + i + 4);
        if (!bigEndian) {
            x0 = __builtin_bswap32(x0);
            x1 = __builtin_bswap32(x1);
        }
        s[0] += x0 + s[1];
        s[1] += x1 + s[0];
    }
}

// Why the WAL beside the store at path was not written for it (a copy restored beside an older
// -wal, a -wal of another database), from what SQLite records in both: the page size of the WAL
// against the main file's, and the WAL's latest copy of the header page (page 1) against the main
// file's header: its application mark, and its change counter, which only grows from the main
// file's on. Empty when it belongs, or when nothing in it can tell (SQLite then reads it as ever).
std::string ForeignWal(const std::string& path) {
    std::string head, wal;
    if (!ReadBytes(path, head, 100) || head.size() < 100) return {};
    std::error_code ec;
    const auto walSize = fs::file_size(path + "-wal", ec);
    if (ec || walSize < 32 || walSize > (64u << 20) || !ReadBytes(path + "-wal", wal, walSize)) return {};
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    const auto* w = reinterpret_cast<const unsigned char*>(wal.data());
    const std::uint32_t magic = Big32(w);
    if (magic != 0x377f0682 && magic != 0x377f0683) return {}; // SQLite ignores it anyway
    const bool bigEndian = (magic & 1) != 0;
    std::uint32_t pageSize = (std::uint32_t{h[16]} << 8) | h[17];
    if (pageSize == 1) pageSize = 65536;
    const std::uint32_t walPageSize = Big32(w + 8);
    std::uint32_t sum[2] = {0, 0};
    WalChecksum(bigEndian, w, 24, sum);
    if (sum[0] != Big32(w + 24) || sum[1] != Big32(w + 28)) return {}; // not a valid WAL: ignored
    if (walPageSize != pageSize)
        return "its pages are of " + std::to_string(walPageSize) + " bytes, the store's of " +
               std::to_string(pageSize);
    // The header page as of the last whole commit in the WAL.
    const unsigned char* headerPage = nullptr;
    const unsigned char* pending = nullptr;
    for (std::size_t at = 32; at + 24 + walPageSize <= wal.size(); at += 24 + walPageSize) {
        const unsigned char* frame = w + at;
        if (std::memcmp(frame + 8, w + 16, 8) != 0) break; // salts of an older generation
        WalChecksum(bigEndian, frame, 8, sum);
        WalChecksum(bigEndian, frame + 24, walPageSize, sum);
        if (sum[0] != Big32(frame + 16) || sum[1] != Big32(frame + 20)) break;
        if (Big32(frame) == 1) pending = frame + 24;
        if (Big32(frame + 4) != 0 && pending) headerPage = pending; // a commit frame
    }
    if (!headerPage) return {};
    const std::uint32_t mark = Big32(h + 68), walMark = Big32(headerPage + 68);
    if (std::memcmp(headerPage, h, 16) != 0 || (walMark != mark && !(mark == 0 && walMark == kApplicationId)))
        return "it was written for another database";
    if (Big32(headerPage + 24) < Big32(h + 24)) return "the store is newer than it";
    return {};
}

bool IsReadOnlyFailure(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH || primary == SQLITE_IOERR;
}

// The shortest text that reads back as d (12.5, 1099511627776), as std::to_chars writes it; by
// hand, since the browser build's C++ library has no floating-point to_chars or from_chars.
// The game never changes the C locale, so the point is always a point.
std::string NumberText(double d) {
    char text[32];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, d);
        if (std::strtod(text, nullptr) == d) break;
    }
    return text;
}

// text as a number when the whole of it is one, in the forms std::from_chars reads: no leading
// space or '+', no hexadecimal, nothing past a double's range.
std::optional<double> ReadNumber(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return std::nullopt;
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

} // namespace

struct SettingsStore::Db {
    sqlite3* handle = nullptr;
    Statement upsert, erase, eraseAll, begin, commit, rollback, mark;

    ~Db() {
        mark.reset();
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
    saveProblem_.clear();
    saveFailure_.clear();
}

bool SettingsStore::Open(const std::string& path) {
    Close();
    path_ = path;
    SM_CHECK_SAY_OR_RETURN(!path.empty(), "Settings: no store path given, settings kept in memory only",
                           false);
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    if (const std::string what = NotAStoreFile(path); !what.empty()) {
        const std::string aside = MoveAside(path);
        if (aside.empty())
            return FallBack("store at " + path + " is " + what + " that cannot be moved aside");
        Log::Line("Settings: " + path + " was " + what + ", moved aside to " + aside);
    }

    // Nor are its journal files: a link in the place of one is moved aside.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (!MoveLinkAside(path + suffix, "Settings"))
            return FallBack(path + suffix + " is a link that cannot be moved");
    // SQLite would replay a -wal over any main file beside it.
    if (const std::string why = ForeignWal(path); !why.empty()) {
        const std::string aside = DamagedName(path + "-wal");
        fs::rename(path + "-wal", aside, ec);
        if (ec)
            return FallBack(path + "-wal does not belong to the store (" + why + ") and cannot be set aside");
        fs::remove(path + "-shm", ec); // its index, rebuilt from the main file
        Log::Line("Settings: " + path + "-wal does not belong to the store (" + why + "), set aside to " +
                  aside);
    }

    OpenResult result = TryOpen(path);
    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        // A table of another shape may still hold the player's progress: it moves into the
        // fresh store rather than being left behind in the file set aside.
        auto carried = std::move(values_);
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            values_ = std::move(carried);
            return FallBack("damaged store at " + path + " could not be moved aside");
        }
        if (result == OpenResult::Damaged && carried.empty())
            Log::Line("Settings: damaged store moved aside to " + aside);
        else if (result == OpenResult::Damaged)
            Log::Line("Settings: damaged store moved aside to " + aside + ", " +
                      std::to_string(carried.size()) + " readable values carried over");
        else
            Log::Line("Settings: store of another shape moved aside to " + aside + ", " +
                      std::to_string(carried.size()) + " values carried over");
        result = TryOpen(path);
        if (result == OpenResult::Ok && !carried.empty()) {
            for (auto& [key, value] : carried)
                Put(key, std::move(value));
            Save();
        }
    }
    if (result == OpenResult::ReadOnly && fs::exists(path, ec)) {
        const std::size_t count = values_.size();
        std::string reason = "store at " + path + " cannot be written";
        if (count > 0) reason += " (" + std::to_string(count) + " values read)";
        return FallBack(reason);
    }
    if (result != OpenResult::Ok) return FallBack("cannot open store at " + path);
    return true;
}

bool SettingsStore::FallBack(const std::string& reason) {
    Log::Line("Settings: " + reason + ", settings kept in memory only");
    saveProblem_ = "Progress cannot be saved on this device";
    return false;
}

SettingsStore::OpenResult SettingsStore::TryOpen(const std::string& path) {
    values_.clear();
    auto db = std::make_unique<Db>();
    int rc = sqlite3_open_v2(
        path.c_str(), &db->handle,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    // SQLite opens lazily: a file of garbage only shows itself at the first read below.
    auto fail = [&](int code) {
        if (IsDamage(code)) return OpenResult::Damaged;
        if (IsReadOnlyFailure(code)) {
            db.reset();
            return ReadOnlyLoad(path);
        }
        return OpenResult::Unusable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // A file that cannot be written would lose every save while looking fine.
    if (sqlite3_db_readonly(db->handle, "main") == 1) return fail(SQLITE_READONLY);

    std::string mode;
    if ((rc = db->Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    SM_CHECK_SAY(mode == "wal", "Settings: WAL journal unavailable, using " + mode);
    if ((rc = db->Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = db->Exec("PRAGMA integrity_check", &check)) != SQLITE_OK) {
        if (IsDamage(rc)) LoadValues(db->handle, true);
        return fail(rc);
    }
    // Damage in one page leaves the rows of the others readable: they move into the fresh store.
    if (check != "ok") return (LoadValues(db->handle, true), OpenResult::Damaged);
    // A view or another object of that name makes the schema fail: a store of another shape.
    if ((rc = db->Exec(kSchema)) != SQLITE_OK)
        return (rc & 0xff) == SQLITE_ERROR ? (LoadValues(db->handle), OpenResult::Foreign) : fail(rc);

    rc = LoadValues(db->handle);
    // A settings table without a value column is of another shape too (nothing of it is read).
    if (rc != SQLITE_DONE) return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Foreign : fail(rc);

    db->upsert = db->Prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    db->erase = db->Prepare("DELETE FROM settings WHERE key = ?1");
    db->eraseAll = db->Prepare("DELETE FROM settings");
    db->begin = db->Prepare("BEGIN IMMEDIATE");
    db->commit = db->Prepare("COMMIT");
    db->rollback = db->Prepare("ROLLBACK");
    db->mark = db->Prepare(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    if (!db->begin || !db->commit || !db->rollback) return OpenResult::Unusable;
    // No key to upsert on (no primary key, a key of another type): another shape.
    if (!db->upsert || !db->erase || !db->eraseAll) return OpenResult::Foreign;
    if (OpenResult probe = ProbeWrites(*db); probe != OpenResult::Ok) {
        if (probe == OpenResult::ReadOnly) {
            db.reset();
            return ReadOnlyLoad(path);
        }
        return probe;
    }
    db_ = std::move(db);
    return OpenResult::Ok;
}

// Each kind of value is written once and rolled back: a table that takes the rows of a key it
// cannot hold (an integer key, a typed value column) or a folder where the journal cannot be
// created shows itself now, not at the first save of the player's progress.
SettingsStore::OpenResult SettingsStore::ProbeWrites(Db& db) {
    int rc = Run(db.begin.get());
    if (rc == SQLITE_BUSY) return OpenResult::Ok; // another copy is saving; its lock is not ours to judge
    if (rc != SQLITE_DONE) return IsReadOnlyFailure(rc) ? OpenResult::ReadOnly : OpenResult::Unusable;
    const std::string key = "\x1fprobe";
    sqlite3_stmt* s = db.upsert.get();
    for (int kind = 0; kind < 3 && rc == SQLITE_DONE; ++kind) {
        BindText(s, 1, key);
        if (kind == 0) sqlite3_bind_int64(s, 2, 1);
        if (kind == 1) sqlite3_bind_double(s, 2, 0.5);
        if (kind == 2) BindText(s, 2, key);
        rc = Run(s);
    }
    Run(db.rollback.get());
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    return IsReadOnlyFailure(rc) ? OpenResult::ReadOnly : OpenResult::Foreign;
}

// Opens the file only to read it, so that a player whose store cannot be written still plays
// with their level and coins; immutable when even the read needs files the folder cannot take
// (a WAL store in a read-only folder).
SettingsStore::OpenResult SettingsStore::ReadOnlyLoad(const std::string& path) {
    values_.clear();
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* handle = nullptr;
        int rc = sqlite3_open_v2((uri + query).c_str(), &handle,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc == SQLITE_OK) rc = LoadValues(handle);
        sqlite3_close(handle);
        if (rc == SQLITE_DONE) break;
        values_.clear();
    }
    return OpenResult::ReadOnly;
}

// Reads every row into values_; SQLITE_DONE when the whole table was read. A read that fails
// part way keeps the rows read before it when keepPartial is set (a damaged store's salvage), and
// none otherwise.
int SettingsStore::LoadValues(sqlite3* handle, bool keepPartial) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT key, value FROM settings", -1, &raw, nullptr) != SQLITE_OK) {
        const int rc = sqlite3_errcode(handle);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }
    Statement load(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!k) continue;
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        switch (sqlite3_column_type(raw, 1)) {
        case SQLITE_INTEGER:
            values_.insert_or_assign(std::move(key), Value(std::int64_t{sqlite3_column_int64(raw, 1)}));
            break;
        case SQLITE_FLOAT:
            values_.insert_or_assign(std::move(key), Value(sqlite3_column_double(raw, 1)));
            break;
        case SQLITE_TEXT: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
            values_.insert_or_assign(
                std::move(key),
                Value(std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(raw, 1)))));
            break;
        }
        default: // NULL (a NaN that was saved) or a blob from an outside edit: treated as absent
            break;
        }
    }
    if (rc != SQLITE_DONE && !keepPartial) values_.clear();
    return rc;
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

std::optional<double> SettingsStore::GetNumber(const std::string& key, std::string* asStored) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
        if (asStored) *asStored = std::to_string(*i);
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&it->second)) {
        if (asStored) *asStored = NumberText(*d);
        return *d;
    }
    const std::string& text = std::get<std::string>(it->second);
    if (asStored) *asStored = "'" + (text.size() <= 40 ? text : text.substr(0, 40) + "...") + "'";
    return ReadNumber(text);
}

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
    std::string error;
    int rc = WriteChanges(error);
    if (rc != SQLITE_DONE && (rc & 0xff) != SQLITE_BUSY) {
        // A full disk, most often filled by the WAL itself: folding it into the main file and
        // emptying it gives its room back, and the save is tried once more.
        sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = WriteChanges(error);
    }
    // The changes stay pending in memory: the next save writes them all.
    if (!SM_CHECK_SAY(rc == SQLITE_DONE, "Settings: save failed: " + error)) {
        saveFailure_ = (rc & 0xff) == SQLITE_FULL ? "The device is full: progress is not being saved"
                                                  : "Progress is not being saved right now";
        return false;
    }
    changed_.clear();
    cleared_ = false;
    if (!saveFailure_.empty()) {
        saveFailure_.clear();
        Log::Line("Settings: saves reach the store again");
    }
    if (savedListener_) savedListener_();
    return true;
}

int SettingsStore::WriteChanges(std::string& error) {
    Db& db = *db_;
    int rc = Run(db.begin.get());
    // Every save writes the header page with the game's mark, and SQLite its change counter
    // with it: the WAL then always shows which store it continues (ForeignWal).
    if (rc == SQLITE_DONE && db.mark) rc = Run(db.mark.get());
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
        error = sqlite3_errmsg(db.handle);
        if (!sqlite3_get_autocommit(db.handle)) Run(db.rollback.get());
    }
    return rc;
}

bool SettingsStore::Checkpoint() {
    if (!db_) return false;
    int busy = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, &busy);
    SM_CHECK_SAY_OR_RETURN(rc == SQLITE_OK,
                           std::string("Settings: checkpoint failed: ") + sqlite3_errmsg(db_->handle), false);
    // The files changed again: the main file took the WAL's pages and the WAL was emptied. A
    // copy made from the save alone (the browser's storage, written while the game goes on)
    // would pair the old main file with the empty WAL and lose the save.
    if (savedListener_) savedListener_();
    return busy == 0;
}

} // namespace engine
