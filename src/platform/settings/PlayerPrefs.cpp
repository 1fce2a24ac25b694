/*
 * Forwards each static settings call to whichever store is current at that moment, so switching
 * stores takes effect from the next call.
 */
#include "platform/settings/PlayerPrefs.h"

#include "platform/settings/SettingsStore.h"

namespace engine {

namespace {
SettingsStore* current = nullptr;

// Built on first use and not opened here, so its Save and Checkpoint return false.
SettingsStore& BuiltIn() {
    static SettingsStore store;
    return store;
}
} // namespace

// Only the pointer changes: values set earlier in the built-in store stay there and are not copied
// into the new one.
void PlayerPrefs::SetStore(SettingsStore* store) { current = store; }

SettingsStore& PlayerPrefs::store() { return current ? *current : BuiltIn(); }

// Called from the SettingsStore destructor. The comparison matters when stores overlap: after
// SetStore(&a) then SetStore(&b), destroying a leaves b current.
void PlayerPrefs::Forget(const SettingsStore* store) {
    if (current == store) current = nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().SetString(key, value);
}
std::optional<double> PlayerPrefs::GetNumber(const std::string& key, std::string* asStored) {
    return store().GetNumber(key, asStored);
}
bool PlayerPrefs::HasKey(const std::string& key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
bool PlayerPrefs::Save() { return store().Save(); }
bool PlayerPrefs::Checkpoint() { return store().Checkpoint(); }

} // namespace engine
