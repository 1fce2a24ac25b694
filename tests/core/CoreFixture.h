// A test world whose saved settings live in a file of its temporary data folder, with a way to
// restart the app's store (close without the app's own saving, open again), and recorded
// haptics.
#pragma once
#include <memory>

#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "support/RecordingHaptics.h"
#include "support/TestWorld.h"

namespace smtest {

class StoreWorld : public TestWorld {
protected:
    StoreWorld() : haptics_(&RecordingHaptics::Install()) { OpenStore(); }
    ~StoreWorld() override { engine::PlayerPrefs::SetStore(nullptr); }

    // What a restart of the app keeps: only what was saved.
    void RestartStore() {
        engine::PlayerPrefs::SetStore(nullptr);
        store_.reset();
        OpenStore();
    }
    engine::SettingsStore& store() { return *store_; }
    std::vector<engine::HapticPulse>& pulses() { return haptics_->played; }

private:
    void OpenStore() {
        store_ = std::make_unique<engine::SettingsStore>();
        store_->Open((dataDir() / "settings.db").string());
        engine::PlayerPrefs::SetStore(store_.get());
    }
    std::unique_ptr<engine::SettingsStore> store_;
    RecordingHaptics* haptics_;
};

} // namespace smtest
