#include "platform/app/App.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/DataFolderLock.h"
#include "platform/app/FrameStats.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/StartupTime.h"
#include "platform/audio/Audio.h"
#include "platform/base/Check.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/resources/Png.h"
#include "platform/settings/AttachSettingsToWorld.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/FrameTimes.h"
#include "platform/ui/Assets.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/UiDump.h"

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

// A file the run writes at its end (a screenshot, the audio dump) goes into a folder that is
// there now: a typo in it is said at the start, not after the whole run, and no folder is made
// for it wherever the path points. Empty when it can be written.
std::string OutputProblem(const std::string& what, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "cannot write the " + what + " " + file + ": it is a folder";
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec))
        return "cannot write the " + what + " " + file + ": there is no folder " + folder.string();
    return {};
}

using SteadyClock = std::chrono::steady_clock;

// What the frames use. It lives on the heap, apart from RunApp's stack: a platform that owns the
// loop (a browser's animation frames) runs them after that stack has been given up.
struct RunState {
    DataFolderLock folderLock;
    AppOptions options;
    AppHooks hooks;
    std::optional<InputScript> script;
    // Before the world, whose behaviours may still stop sounds as they are destroyed; the device
    // (and its thread) goes first of all.
    Mixer mixer;
    World world;
    SettingsStore store;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<AudioDevice> audio;
    AudioService* sound = nullptr;
    SteadyClock::time_point last;
    bool fixed = false;
    std::uint64_t headlessEnd = 1;
    std::uint64_t frame = 0;
    int exitCode = 0;
    FrameStats stats;
    FramePacer pacer;
    bool startupSaid = false;
};

// One frame; false once the run is over.
bool Step(RunState& run) {
    const AppOptions& options = run.options;
    World& world = run.world;
    Backend& backend = *run.backend;
    const std::uint64_t frame = ++run.frame;
    if (options.frames >= 0 && frame > static_cast<std::uint64_t>(options.frames)) return false;
    if (options.frames < 0 && options.headless && !options.autoplay && frame > run.headlessEnd) return false;
    run.stats.BeginFrame();
    backend.PollEvents(world);
    if (world.QuitRequested() || QuitSignalReceived()) return false;
    if (run.script) run.script->Apply(frame, world.input(), run.hooks.tapByName);

    float dt = options.fixedDt;
    if (!run.fixed) {
        const auto now = SteadyClock::now();
        dt = std::chrono::duration<float>(now - run.last).count();
        run.last = now;
        if (dt > 0.1f) dt = 0.1f; // a stall (debugger, window drag) is not game time
    }
    // Off-screen, llvmpipe draws a frame in tens of milliseconds: a headless run draws only
    // the frames it keeps as pictures, unless asked to draw them all.
    if (backend.FixedClock())
        world.renderFrames = options.drawEveryFrame ||
                             std::any_of(options.screenshots.begin(), options.screenshots.end(),
                                         [frame](const ScreenshotRequest& s) { return s.frame == frame; });
    world.Frame(dt);
    run.audio->Pump(dt);

    for (const auto& shot : options.screenshots) {
        if (shot.frame != frame) continue;
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!backend.ReadFrame(rgba, w, h) || !WritePng(shot.file, rgba, w, h)) {
            std::fprintf(stderr, "solemark: could not write the screenshot %s\n", shot.file.c_str());
            run.exitCode = 2;
        }
    }
    if (frame == 1) ShapeSprites::EndStartUp(); // what the next start needs made ahead
    const FrameStats::Work work = run.stats.EndFrame(frame, RenderDevice::Of(world));
    world.Service<FrameTimes>().Record({work.cpuMicros, work.wallMicros});
    for (const auto& dump : options.uiDumps)
        if (dump.frame == frame && !WriteUiDump(world, dump.file)) {
            std::fprintf(stderr, "solemark: could not write the interface dump %s\n", dump.file.c_str());
            run.exitCode = 2;
        }
    backend.Present(world); // paces the window to the target frame rate or vertical sync
    // The start-up's figure: the first frame kept (shown in a window, or drawn off-screen).
    if (!run.startupSaid && world.renderFrames) {
        run.startupSaid = true;
        if (const double ms = MsSinceProcessStart(); ms >= 0)
            Log::Line("Start-up: frame " + std::to_string(frame) + " kept " +
                      std::to_string(std::lround(ms)) + " ms after the process started");
    }
    if (options.pace) run.pacer.Wait();
    return !world.QuitRequested() && !QuitSignalReceived();
}

} // namespace

int RunApp(const AppOptions& options, const AppHooks& hooks) {
    assert(!hooks.identity.dataFolderName.empty() && "main names the game's data folder");
    assert(hooks.backends.offscreen && hooks.backends.withoutGraphics && hooks.backends.window &&
           hooks.installRenderer && "main gives every backend and the renderer");
    if (hooks.validateContent) {
        std::string error;
        if (!hooks.validateContent(error)) return Fail("solemark: " + error);
    }
    auto run = std::make_unique<RunState>();
    run->options = options;
    run->hooks = hooks;
    std::optional<InputScript>& script = run->script;
    if (!options.script.empty()) {
        std::string error;
        script = InputScript::Load(options.script, error);
        if (!script) return Fail("solemark: script " + error);
    }

    for (const auto& shot : options.screenshots)
        if (const std::string problem = OutputProblem("screenshot", shot.file); !problem.empty())
            return Fail("solemark: " + problem);
    if (!options.audioDump.empty())
        if (const std::string problem = OutputProblem("audio dump", options.audioDump); !problem.empty())
            return Fail("solemark: " + problem);

    Random::Seed(options.seed);
    const std::string dataDir = ResolveDataDir(options, hooks.identity);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Fail("solemark: cannot create the data folder " + dataDir + ": " + ec.message());
    if (std::string lockError; !run->folderLock.Acquire(dataDir, lockError))
        return Fail("solemark: " + lockError);
    if (std::string statsError;
        !options.frameStats.empty() && !run->stats.Open(options.frameStats, statsError))
        return Fail("solemark: " + statsError);
    InstallQuitSignals();

    World& world = run->world;
    SettingsStore& store = run->store;
    store.Open(dataDir + "/settings.db");
    PlayerPrefs::SetStore(&store);
    // However the run ends from here (a failed start included), the game's settings go back to
    // the built-in store and the store stops calling into the run before the run's state goes:
    // the backend and the world are torn down after, and the store before the world.
    struct DetachStore {
        SettingsStore& store;
        ~DetachStore() {
            store.SetSavedListener(nullptr);
            PlayerPrefs::SetStore(nullptr);
        }
    } detachStore{store};
    AttachSettingsToWorld(world, store);
    store.SetSavedListener([r = run.get()] {
        if (r->backend) r->backend->DataSaved();
    });
    // The game's services, before the backend and the first scene.
    if (hooks.installServices) {
        std::string error;
        if (!hooks.installServices(world, options, dataDir, error)) return Fail("solemark: " + error);
    }

    std::unique_ptr<Backend>& backend = run->backend;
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
    if (const auto& insets = options.safeArea)
        world.input().SetSafeAreaInsets((*insets)[0], (*insets)[1], (*insets)[2], (*insets)[3]);

    std::unique_ptr<AudioDevice>& audio = run->audio;
    audio = backend->MakeAudioDevice();
    if (std::string audioError; audio && !SM_CHECK_SAY(audio->Open(run->mixer, audioError),
                                                       "Audio: " + audioError + "; the game runs silently"))
        audio.reset();
    if (!audio) {
        audio = std::make_unique<SilentAudioDevice>();
        std::string unused;
        audio->Open(run->mixer, unused);
    }
    if (!options.audioDump.empty()) audio->StartDump();
    run->sound = &world.Service<AudioService>();
    run->sound->SetMixer(&run->mixer);
    world.pauseListeners.push_back([sound = run->sound](bool paused) { sound->SetPaused(paused); });
    if (backend->HasGraphics()) hooks.installRenderer(world);

    int firstScene = 0;
    if (hooks.registerScenes) {
        firstScene = hooks.registerScenes(world, options, error);
        if (firstScene < 0) return Fail("solemark: " + error);
    }
    if (world.HasScene(firstScene)) world.LoadSceneNow(firstScene);
    if (hooks.afterStart) hooks.afterStart(world, options);

    run->last = SteadyClock::now();
    run->fixed = backend->FixedClock() || options.fixedDtGiven;
    // A headless run without --frames ends after its last screenshot or scripted step (and a
    // second for what the script set going), unless it plays by itself.
    for (const auto& requests : {options.screenshots, options.uiDumps})
        for (const auto& s : requests)
            run->headlessEnd = std::max(run->headlessEnd, s.frame);
    if (script) run->headlessEnd = std::max(run->headlessEnd, script->LastFrame() + 60);

    backend->RunFrames([r = run.get()] { return Step(*r); });
    world.ApplicationQuit();
    if (store.Save()) store.Checkpoint();
    run->sound->SetMixer(nullptr);
    run->audio->Close();
    if (!options.audioDump.empty() && !run->audio->WriteDump(options.audioDump)) {
        std::fprintf(stderr, "solemark: could not write the audio dump %s\n", options.audioDump.c_str());
        run->exitCode = 2;
    }
    if (!run->stats.Close()) {
        std::fprintf(stderr, "solemark: could not write the frame figures %s\n", options.frameStats.c_str());
        run->exitCode = 2;
    }
    return run->exitCode;
}

} // namespace engine
