// Saving when the app goes to the background and when it quits.
//
// A phone app in the background can be killed without another call, so the pause is the last
// moment the game is sure to get: unsaved settings are written there and again at quit.
#pragma once

namespace engine {

class SettingsStore;
class World;

// Adds a pause listener and a quit listener to w, each saving and then checkpointing the WAL into
// the main file (see SettingsStore::Checkpoint). A listener that
// runs after the store is gone does nothing.
void AttachSettingsToWorld(World& w, SettingsStore& s);

} // namespace engine
