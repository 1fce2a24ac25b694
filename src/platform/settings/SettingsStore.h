// The saved-settings store: integers, floats and texts by key, kept in one SQLite table.
//
// Reads and writes go to an in-memory copy of every row, loaded when the store opens. Save()
// writes the changes made since the previous save (changed keys, deleted keys, a delete-all) in
// one transaction, so the file always holds one complete save, never part of one. Values that
// were set but not saved are visible to Get at once and are gone after a restart: the app saves
// when it pauses and when it quits (AttachSettingsToWorld), the game saves at its own moments.
//
// Each key holds one kind of value. Reading a key as another kind gives the caller's default, as
// the big engines do; setting it as another kind replaces the old value and its kind. Integers
// are stored as 64-bit; one outside the 32-bit range (only an outside edit can make one) reads as
// the default. A float NaN is kept until the app stops but reads back as the default after a
// restart, because SQLite stores NaN as NULL.
//
// Durability: WAL journal with synchronous=NORMAL. A commit is appended to the WAL file with
// write(2) before Save returns, so a save that has returned true survives the process being
// killed at any later moment (the kernel owns those pages now). Only a power loss or an OS crash
// before the next checkpoint can take back the latest saves, and then the file still opens at
// an earlier complete save. FULL would fsync on every save, which costs more than a whole save
// on phone flash and only helps against power loss.
//
// A file that is not a readable settings database is moved aside to "<path>.damaged-<unix time>"
// (with its -wal, -shm and -journal files) and the store starts with every row that could still
// be read of it (none when nothing can), so the game always starts with what was kept.
// So is a database whose settings table has another shape (no key to update on, typed columns
// that refuse a kind of value, a view), after every row that can be read has been carried into
// the fresh store, and anything at the path that is not a file (a folder, a pipe, a dead link).
// A store that cannot be written (a read-only file or folder) is still read, so the player keeps
// their progress for the run; it and any store that cannot be used at all keep their values in
// memory only and say so in saveProblem().
//
// Checkpoint() folds the WAL into the main file. The app does it when it pauses and quits, so
// that by then the main file alone holds every save (a backup that copies only settings.db, or a
// lost -wal file, keeps the progress).
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

struct sqlite3;

namespace engine {

class World;

class SettingsStore {
public:
    // A store starts in memory (nothing persists) until Open succeeds.
    SettingsStore();
    // Unsaved changes are dropped, like an app that is killed: saving is the owner's decision.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens or creates the database at path (its folder too) and loads every value. Any values
    // held before are dropped. True when the store is backed by the file; false when it fell
    // back to memory (one log line says why).
    bool Open(const std::string& path);
    // Closes the file without saving and empties the store.
    void Close();

    bool persistent() const { return db_ != nullptr; }
    // What the player should be told when a store was asked for but saves cannot reach it;
    // empty otherwise (a store that was never given a path included).
    const std::string& saveProblem() const { return saveProblem_; }
    // The platform keeps the file's lasting copy elsewhere and says whether that copy can be
    // written (a browser's storage that is missing or full); empty when it can again.
    void SetSaveProblem(const std::string& problem) { saveProblem_ = problem; }
    const std::string& path() const { return path_; }
    // While saves fail (a full disk), the line the player is shown; empty once one succeeds.
    const std::string& saveFailure() const { return saveFailure_; }
    bool hasUnsavedChanges() const { return cleared_ || !changed_.empty(); }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // The value of key as a number whatever kind it is stored as: an integer (outside the int
    // range too), a float, or a text that reads whole as a number; nothing when it is absent or
    // not a number. asStored gets the value as stored, for a log line: 12, 12.5 or '12'.
    std::optional<double> GetNumber(const std::string& key, std::string* asStored = nullptr) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last save in one transaction. True when the file now holds
    // every value; false in memory mode or when the write failed (logged; the changes stay
    // pending and the next Save tries again). A write that fails is tried once more after the
    // WAL has been folded into the main file and emptied, which frees a disk the WAL has filled;
    // saveFailure() says so while saves keep failing.
    bool Save();
    // Called after each save that wrote to the file and after each checkpoint, whenever the
    // files changed (the app's platform may keep the files' lasting copy elsewhere); empty to
    // stop.
    void SetSavedListener(std::function<void()> listener) { savedListener_ = std::move(listener); }
    // Copies every saved change from the WAL into the main file and empties the WAL. False in
    // memory mode or when another connection keeps it from finishing (the next one retries).
    bool Checkpoint();

private:
    using Value = std::variant<std::int64_t, double, std::string>;
    struct Db;
    enum class OpenResult { Ok, Damaged, Foreign, ReadOnly, Unusable };

    OpenResult TryOpen(const std::string& path);
    OpenResult ProbeWrites(Db& db);
    OpenResult ReadOnlyLoad(const std::string& path);
    int LoadValues(sqlite3* handle, bool keepPartial = false);
    int WriteChanges(std::string& error);
    bool FallBack(const std::string& reason);
    void Put(const std::string& key, Value value);
    friend void AttachSettingsToWorld(World& w, SettingsStore& s);

    std::unique_ptr<Db> db_;
    std::string path_;
    std::string saveProblem_;
    std::string saveFailure_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> changed_; // set or deleted since the last save
    bool cleared_ = false;                    // DeleteAll since the last save
    std::function<void()> savedListener_;
    // Listeners that outlive the store (a world's pause and quit hooks) hold a weak copy and
    // skip the save once the store is gone.
    std::shared_ptr<SettingsStore*> lifeline_;
};

} // namespace engine
