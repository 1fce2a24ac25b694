// The frame loop of the game: options, data folder, saved settings, backend, scenes.
#pragma once
#include <functional>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Options.h"
#include "platform/scene/World.h"

namespace engine {

struct AppHooks {
    // Registers the numbered scenes; returns the scene to start with for options.scene
    // (or -1 with error set when the name is unknown).
    std::function<int(World&, const AppOptions&, std::string& error)> registerScenes;
    // Checks the content before anything runs; false with one line in error.
    std::function<bool(std::string& error)> validateContent;
    // Called once the backend is up and the first scene is loaded (autoplay drivers, ...).
    std::function<void(World&, const AppOptions&)> afterStart;
    // Presses the UI element with this name (scripted "tap"); false when there is none.
    std::function<bool(const std::string&)> tapByName;
};

// The folder for saved data: options.dataDir, else $XDG_DATA_HOME/solemark, else
// ~/.local/share/solemark.
std::string ResolveDataDir(const AppOptions& options);

// Runs the game until it quits or has run options.frames frames. Returns the exit code
// (2 with one line on stderr for bad content, a bad script or a backend that cannot start).
int RunApp(const AppOptions& options, const AppHooks& hooks);

// Writes an RGBA frame (bottom row first) as a PNG; false when it cannot.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace engine
