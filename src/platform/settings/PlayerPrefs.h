// The game's view of the saved settings, in the static style of the big engines.
//
// Every call goes to the current store: the app's, set with SetStore once it is open, or,
// before that and whenever none is set, a built-in store that lives in memory only, so game
// code and tests never meet a missing store. A store that is destroyed while current stops
// being current by itself.
#pragma once
#include <optional>
#include <string>

namespace engine {

class SettingsStore;

class PlayerPrefs {
public:
    // nullptr goes back to the built-in in-memory store. The store is not owned.
    static void SetStore(SettingsStore* store);
    static SettingsStore& store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // See SettingsStore::GetNumber: a number stored as any kind, for values an outside edit may
    // have stored as text or as a float.
    static std::optional<double> GetNumber(const std::string& key, std::string* asStored = nullptr);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // See SettingsStore::Save: false when nothing could be written (the built-in store included).
    static bool Save();
    // See SettingsStore::Checkpoint: after the saves that matter, so the WAL stays small.
    static bool Checkpoint();

private:
    friend class SettingsStore;
    static void Forget(const SettingsStore* store);
};

} // namespace engine
