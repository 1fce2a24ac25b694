#include "platform/settings/AttachSettingsToWorld.h"

#include <memory>

#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

namespace engine {

namespace {

// A paused app may never run again: the main file alone must hold the progress by then.
void SaveAndCheckpoint(SettingsStore& store) {
    if (store.Save()) store.Checkpoint();
}

} // namespace

void AttachSettingsToWorld(World& w, SettingsStore& s) {
    std::weak_ptr<SettingsStore*> store = s.lifeline_;
    w.pauseListeners.push_back([store](bool paused) {
        if (!paused) return;
        if (auto alive = store.lock()) SaveAndCheckpoint(**alive);
    });
    w.quitListeners.push_back([store] {
        if (auto alive = store.lock()) SaveAndCheckpoint(**alive);
    });
}

} // namespace engine
