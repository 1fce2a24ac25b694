#include "platform/settings/AttachSettingsToWorld.h"

#include <memory>

#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

namespace engine {

void AttachSettingsToWorld(World& w, SettingsStore& s) {
    std::weak_ptr<SettingsStore*> store = s.lifeline_;
    w.pauseListeners.push_back([store](bool paused) {
        if (!paused) return;
        if (auto alive = store.lock()) (*alive)->Save();
    });
    w.quitListeners.push_back([store] {
        if (auto alive = store.lock()) (*alive)->Save();
    });
}

} // namespace engine
