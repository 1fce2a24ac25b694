// solemark: the command line, the game's names, scenes and content, the backends, then the
// frame loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/shoes/ContentCheck.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/analytics_sdk/EventLog.h"
#include "platform/app/App.h"
#include "platform/app/Options.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web/WebBackend.h"
#else
#include "platform/backend/headless/EglBackend.h"
#include "platform/backend/headless/NullBackend.h"
#include "platform/backend/module/BackendModule.h"
#endif
#include "autoplay/ControlsAutoplay.h"
#include "autoplay/GameAutoplay.h"
#include "autoplay/PrototypeAutoplay.h"
#include "menus/DailyRewards.h"
#include "platform/base/Check.h"
#include "platform/log/Log.h"
#include "platform/render/gl/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Assets.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "samples/WidgetsScene.h"
#include "scene_controls/DeveloperPanelToggle.h"
#include "scenes/ControlsScene.h"
#include "scenes/FivePotScene.h"
#include "scenes/GameScene.h"
#include "scenes/ShowroomScene.h"
#include "scenes/TwoPotScene.h"

namespace {

struct SceneName {
    const char* name;
    int index;
};

// Scene 0 is the game; the demo scenes sit far from it so game code never loads them by number.
constexpr SceneName kScenes[] = {{"game", 0}, {"widgets", 100}, {"showroom", 101}, {"controls", 102}};

struct PrototypeScene {
    const char* name;
    void (*build)();
};

// The older painting scenes were games of their own: their restart and next-shoe buttons load
// scene 0, so a run that plays one makes it scene 0 in place of the game.
constexpr PrototypeScene kPrototypes[] = {{"five-pot", BuildFivePotScene}, {"two-pot", BuildTwoPotScene}};

const PrototypeScene* PrototypeOf(const engine::AppOptions& options) {
    for (const auto& p : kPrototypes)
        if (options.scene == p.name) return &p;
    return nullptr;
}

int RegisterScenes(engine::World& world, const engine::AppOptions& options, std::string& error) {
    if (const PrototypeScene* p = PrototypeOf(options)) {
        world.MakeCurrent();
        world.RegisterScene(0, p->name, p->build);
        return 0;
    }
    RegisterGameScenes(world);
    world.RegisterScene(100, "widgets", BuildWidgetsScene);
    world.RegisterScene(101, "showroom", content::BuildShowroomScene);
    world.RegisterScene(102, "controls", scenes::BuildControlsScene);
    // A run on a fixed frame clock lives by its own time: its days turn as its frames go by.
    if (options.headless || options.fixedDtGiven) world.Service<DailyRewardsClock>().FollowGameClock();
    if (options.scene.empty()) return 0;
    for (const auto& s : kScenes)
        if (options.scene == s.name && world.HasScene(s.index)) return s.index;
    error = "unknown scene '" + options.scene + "'";
    return -1;
}

// The labels' glyphs come from the data folder's glyph cache, else from the one shipped beside
// the fonts (the glyphs of every text the game writes, made ahead), so the first frame
// rasterises none of them. The data folder's copy is written again when the game is paused or
// quits and has placed glyphs since; a damaged or foreign one is said once and replaced.
void UseGlyphCache(engine::World& world, const std::string& dataDir) {
    using namespace engine;
    const std::string path = dataDir + "/glyphs.cache";
    auto rewrite = std::make_shared<bool>(false);
    std::string cacheError;
    if (!Font::LoadGlyphCache(path, cacheError)) {
        if (std::filesystem::exists(path)) {
            Log::Line("Fonts: " + cacheError + "; its glyphs are made again");
        }
        *rewrite = true;
        std::string shippedError;
        if (!Font::LoadGlyphCache(AssetPath("fonts/glyphs.cache"), shippedError))
            Log::Line("Fonts: " + shippedError + "; glyphs are made as text needs them");
    }
    const auto save = [path, rewrite] {
        if (!*rewrite && !Font::GlyphCacheBehind()) return;
        std::string saveError;
        if (Font::SaveGlyphCache(path, saveError))
            *rewrite = false;
        else
            Log::Line("Fonts: " + saveError);
    };
    world.pauseListeners.push_back([save](bool paused) {
        if (paused) save();
    });
    world.quitListeners.push_back(save);
}

bool InstallServices(engine::World& world, const engine::AppOptions& options, const std::string& dataDir,
                     std::string& error) {
    using namespace engine;
    UseGlyphCache(world, dataDir);
    // The analytics SDKs append their events to a log a person can read beside the settings.
    world.Service<EventLog>().Open(dataDir + "/events.jsonl");
    // The sandbox ad network is set up before the first scene, whose ads kit initialises it. A
    // file asked for on the command line must be right; without one, the shipped settings, and
    // when those are broken the game still runs with ads that never fill.
    {
        AdsConfig ads;
        std::string adsError;
        if (!options.adsConfig.empty()) {
            if (!LoadAdsConfig(options.adsConfig, ads, adsError)) {
                error = adsError;
                return false;
            }
        } else {
            SM_CHECK_SAY(LoadAdsConfig(AssetPath("ads.json"), ads, adsError),
                         "AdsSdk: " + adsError + "; ads never fill");
        }
        world.Service<AdsSdk>().Configure(ads);
    }
    return true;
}

#ifndef __EMSCRIPTEN__
// The window is a module beside the program: only a run that opens one maps SDL2.
std::unique_ptr<engine::Backend> MakeWindowBackend() {
    return engine::MakeModuleBackend(engine::ProgramFolder() + "/" SM_WINDOW_MODULE);
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> sceneNames;
    for (const auto& s : kScenes)
        sceneNames.emplace_back(s.name);
    for (const auto& p : kPrototypes)
        sceneNames.emplace_back(p.name);
    auto options = engine::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", engine::UsageText(sceneNames).c_str());
        return 0;
    }
#ifdef SM_VERSION
    engine::Application::SetVersion(SM_VERSION);
#endif
    // A build for players opens the developer panel only when asked (--developer, or the page's
    // ?developer); a debug build always does.
#ifdef SM_DEVELOPER_BUILD
    DeveloperPanelToggle::allowed = true;
#else
    DeveloperPanelToggle::allowed = options->developer;
#endif
    engine::AppHooks hooks;
    // Saved progress and the event log a person reads live under this name.
    hooks.identity = {.dataFolderName = "solemark"};
#ifdef __EMSCRIPTEN__
    // In a browser the page's canvas is the only place to draw, --headless or not.
    hooks.backends = {.offscreen = engine::MakeWebBackend,
                      .withoutGraphics = engine::MakeWebBackend,
                      .window = engine::MakeWebBackend};
#else
    hooks.backends = {.offscreen = engine::MakeEglBackend,
                      .withoutGraphics = engine::MakeNullBackend,
                      .window = MakeWindowBackend};
#endif
    hooks.installRenderer = engine::InstallRenderer;
    hooks.registerScenes = RegisterScenes;
    hooks.installServices = InstallServices;
    // Everything the game cannot run without is checked before the first frame.
    hooks.validateContent = [](std::string& err) {
        if (!engine::Font::LoadDefaults(err)) {
            err = "assets: " + err;
            return false;
        }
        return content::ValidateContent(err); // its line starts with "content:"
    };
    hooks.tapByName = [](const std::string& name) { return engine::EventSystem::TapByName(name); };
    hooks.afterStart = [](engine::World& world, const engine::AppOptions& o) {
        if (!o.autoplay) return;
        if (PrototypeOf(o))
            PrototypeAutoplay::Launch(world);
        else if (o.scene == "controls")
            ControlsAutoplay::Launch(world);
        else
            GameAutoplay::Launch(world);
    };
    return engine::RunApp(*options, hooks);
}
