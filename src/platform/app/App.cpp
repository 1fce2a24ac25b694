#include "platform/app/App.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/analytics_sdk/EventLog.h"
#include "platform/audio/Audio.h"
#include "platform/app/DataFolderLock.h"
#include "platform/app/QuitSignals.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/resources/Png.h"
#include "platform/settings/AttachSettingsToWorld.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Assets.h"

namespace engine {

std::string ResolveDataDir(const AppOptions& options, const AppIdentity& identity) {
    if (!options.dataDir.empty()) return options.dataDir;
    const std::string& name = identity.dataFolderName;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + name;
    return name + "-data";
}

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 2;
}

} // namespace

int RunApp(const AppOptions& options, const AppHooks& hooks) {
    assert(!hooks.identity.dataFolderName.empty() && !hooks.identity.eventLogFile.empty() &&
           "main names the game's data folder and event log");
    assert(hooks.backends.offscreen && hooks.backends.withoutGraphics && hooks.backends.window &&
           hooks.installRenderer && "main gives every backend and the renderer");
    if (hooks.validateContent) {
        std::string error;
        if (!hooks.validateContent(error)) return Fail("solemark: " + error);
    }
    std::optional<InputScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = InputScript::Load(options.script, error);
        if (!script) return Fail("solemark: script " + error);
    }

    Random::Seed(options.seed);
    const std::string dataDir = ResolveDataDir(options, hooks.identity);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Fail("solemark: cannot create the data folder " + dataDir + ": " + ec.message());
    DataFolderLock folderLock;
    if (std::string lockError; !folderLock.Acquire(dataDir, lockError)) return Fail("solemark: " + lockError);
    InstallQuitSignals();

    World world;
    SettingsStore store;
    store.Open(dataDir + "/settings.db");
    PlayerPrefs::SetStore(&store);
    AttachSettingsToWorld(world, store);
    // The analytics SDKs append their events to a log a person can read beside the settings.
    world.Service<EventLog>().Open(dataDir + "/" + hooks.identity.eventLogFile);
    // The sandbox ad network is set up before the first scene, whose ads kit initialises it. A
    // file asked for on the command line must be right; without one, the shipped settings, and
    // when those are broken the game still runs with ads that never fill.
    {
        AdsConfig ads;
        std::string adsError;
        if (!options.adsConfig.empty()) {
            if (!LoadAdsConfig(options.adsConfig, ads, adsError)) return Fail("solemark: " + adsError);
        } else if (!LoadAdsConfig(AssetPath("ads.json"), ads, adsError)) {
            Log::Line("AdsSdk: " + adsError + "; ads never fill");
        }
        world.Service<AdsSdk>().Configure(ads);
    }

    std::unique_ptr<Backend> backend;
    std::string error;
    if (options.headless) {
        backend = hooks.backends.offscreen();
        if (!backend->Init(options, error)) {
            if (!options.screenshots.empty())
                return Fail("solemark: no off-screen rendering for screenshots: " +
                            (error.empty() ? "unavailable" : error));
            if (!error.empty()) Log::Line("Headless: " + error + "; running without graphics");
            backend = hooks.backends.withoutGraphics();
            backend->Init(options, error);
        }
    } else {
        backend = hooks.backends.window();
        if (!backend->Init(options, error)) return Fail("solemark: " + error);
    }
    world.input().SetScreenSize(backend->DrawableWidth(), backend->DrawableHeight());

    // Declared before the device, so the device (and its thread) is gone before the mixer.
    Mixer mixer;
    std::unique_ptr<AudioDevice> audio = backend->MakeAudioDevice();
    if (std::string audioError; audio && !audio->Open(mixer, audioError)) {
        Log::Line("Audio: " + audioError + "; the game runs silently");
        audio.reset();
    }
    if (!audio) {
        audio = std::make_unique<SilentAudioDevice>();
        std::string unused;
        audio->Open(mixer, unused);
    }
    if (!options.audioDump.empty()) audio->StartDump();
    AudioService& sound = world.Service<AudioService>();
    sound.SetMixer(&mixer);
    world.pauseListeners.push_back([&sound](bool paused) { sound.SetPaused(paused); });
    if (backend->HasGraphics()) hooks.installRenderer(world);

    int firstScene = 0;
    if (hooks.registerScenes) {
        firstScene = hooks.registerScenes(world, options, error);
        if (firstScene < 0) return Fail("solemark: " + error);
    }
    if (world.HasScene(firstScene)) world.LoadSceneNow(firstScene);
    if (hooks.afterStart) hooks.afterStart(world, options);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const bool fixed = backend->FixedClock() || options.fixedDtGiven;
    // A headless run without --frames ends after its last screenshot or scripted step (and a
    // second for what the script set going), unless it plays by itself.
    std::uint64_t headlessEnd = 1;
    for (const auto& s : options.screenshots)
        headlessEnd = std::max(headlessEnd, s.frame);
    if (script) headlessEnd = std::max(headlessEnd, script->LastFrame() + 60);

    int exitCode = 0;
    for (std::uint64_t frame = 1;; ++frame) {
        if (options.frames >= 0 && frame > static_cast<std::uint64_t>(options.frames)) break;
        if (options.frames < 0 && options.headless && !options.autoplay && frame > headlessEnd) break;
        backend->PollEvents(world);
        if (world.QuitRequested() || QuitSignalReceived()) break;
        if (script) script->Apply(frame, world.input(), hooks.tapByName);

        float dt = options.fixedDt;
        if (!fixed) {
            const auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > 0.1f) dt = 0.1f; // a stall (debugger, window drag) is not game time
        }
        // Off-screen, llvmpipe draws a frame in tens of milliseconds: a headless run draws only
        // the frames it keeps as pictures.
        if (backend->FixedClock())
            world.renderFrames =
                std::any_of(options.screenshots.begin(), options.screenshots.end(),
                            [frame](const ScreenshotRequest& s) { return s.frame == frame; });
        world.Frame(dt);
        audio->Pump(dt);

        for (const auto& shot : options.screenshots) {
            if (shot.frame != frame) continue;
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            if (!backend->ReadFrame(rgba, w, h) || !WritePng(shot.file, rgba, w, h)) {
                std::fprintf(stderr, "solemark: could not write the screenshot %s\n", shot.file.c_str());
                exitCode = 2;
            }
        }
        backend->Present(world); // paces the window to the target frame rate or vertical sync
        if (world.QuitRequested() || QuitSignalReceived()) break;
    }
    world.ApplicationQuit();
    if (store.Save()) store.Checkpoint();
    sound.SetMixer(nullptr);
    audio->Close();
    if (!options.audioDump.empty() && !audio->WriteDump(options.audioDump)) {
        std::fprintf(stderr, "solemark: could not write the audio dump %s\n", options.audioDump.c_str());
        exitCode = 2;
    }
    PlayerPrefs::SetStore(nullptr);
    return exitCode;
}

} // namespace engine
