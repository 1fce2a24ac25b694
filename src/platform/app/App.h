// The frame loop of the game: options, data folder, saved settings, backend, scenes.
//
// The engine knows no game: main gives it the game's names (AppIdentity), its scenes, content
// check and services (the event log, the ad network), and the backends and renderer it links
// (BackendFactory, installRenderer), so this library includes none of them and links no GL.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Options.h"
#include "platform/scene/World.h"

namespace engine {

// The names of the game that the engine's files carry.
struct AppIdentity {
    // The folder below $XDG_DATA_HOME (or ~/.local/share) for saved data.
    std::string dataFolderName;
};

// Makers of the backends main links, each not yet initialised. --headless asks for offscreen,
// and for withoutGraphics when no off-screen context can be made; otherwise window.
struct BackendFactory {
    std::function<std::unique_ptr<Backend>()> offscreen;
    std::function<std::unique_ptr<Backend>()> withoutGraphics;
    std::function<std::unique_ptr<Backend>()> window;
};

struct AppHooks {
    AppIdentity identity;
    BackendFactory backends;
    // Makes the world's renderer once a backend with graphics has its context current.
    std::function<void(World&)> installRenderer;
    // Registers the numbered scenes; returns the scene to start with for options.scene
    // (or -1 with error set when the name is unknown).
    std::function<int(World&, const AppOptions&, std::string& error)> registerScenes;
    // Checks the content before anything runs; false with one line in error.
    std::function<bool(std::string& error)> validateContent;
    // Sets up the game's services in the world once the data folder is created and the saved
    // settings are open, before the backend and the first scene (the event log, the ad
    // network's settings); false with one line in error ends the run with exit code 2.
    std::function<bool(World&, const AppOptions&, const std::string& dataDir, std::string& error)>
        installServices;
    // Called once the backend is up and the first scene is loaded (autoplay drivers, ...).
    std::function<void(World&, const AppOptions&)> afterStart;
    // Presses the UI element with this name (scripted "tap"); false when there is none.
    std::function<bool(const std::string&)> tapByName;
};

// The folder for saved data: options.dataDir, else $XDG_DATA_HOME/<dataFolderName>, else
// ~/.local/share/<dataFolderName>, else <dataFolderName>-data in the working folder.
std::string ResolveDataDir(const AppOptions& options, const AppIdentity& identity);

// Runs the game until it quits or has run options.frames frames. Returns the exit code
// (2 with one line on stderr for bad content, a bad script or a backend that cannot start).
int RunApp(const AppOptions& options, const AppHooks& hooks);

} // namespace engine
