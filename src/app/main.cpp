// solemark: the command line, the game's names, scenes and content, the backends, then the
// frame loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/assembly/ContentPictures.h"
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
#include "platform/base/FreeMemory.h"
#include "platform/log/Log.h"
#include "platform/render/gl/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Assets.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/ShapeSprites.h"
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

// What the first frame would otherwise make, made ahead: the labels' glyphs and the interface's
// shapes. Each comes from the data folder's cache, else from the one shipped with the assets
// (made by scripts/glyph-cache), so the first frame rasterises and draws none of them. The data
// folder's copy is written again when the game is paused or quits and more was made since; a
// damaged or foreign one is said once and replaced.
struct MadeAheadCache {
    const char* file;    // in the data folder
    const char* shipped; // in the asset folder
    const char* who;     // the log lines' prefix
    const char* things;  // what is made again without it
    bool (*load)(const std::string&, std::string&);
    bool (*save)(const std::string&, std::string&);
    bool (*behind)();
};

void UseMadeAheadCache(engine::World& world, const std::string& dataDir, const MadeAheadCache& cache) {
    using namespace engine;
    const std::string path = dataDir + "/" + cache.file;
    const std::string who = std::string(cache.who) + ": ";
    auto rewrite = std::make_shared<bool>(false);
    std::string cacheError;
    if (!cache.load(path, cacheError)) {
        if (std::filesystem::exists(path))
            Log::Line(who + cacheError + "; its " + cache.things + " are made again");
        *rewrite = true;
        std::string shippedError;
        if (!cache.load(AssetPath(cache.shipped), shippedError))
            Log::Line(who + shippedError + "; " + cache.things + " are made as they are needed");
    }
    const auto save = [path, who, rewrite, cache] {
        if (!*rewrite && !cache.behind()) return;
        std::string saveError;
        if (cache.save(path, saveError))
            *rewrite = false;
        else
            Log::Line(who + saveError);
    };
    world.pauseListeners.push_back([save](bool paused) {
        if (paused) save();
    });
    world.quitListeners.push_back(save);
}

void UseMadeAheadCaches(engine::World& world, const std::string& dataDir) {
    using engine::Font;
    using engine::ShapeSprites;
    UseMadeAheadCache(world, dataDir,
                      {"glyphs.cache", "fonts/glyphs.cache", "Fonts", "glyphs", Font::LoadGlyphCache,
                       Font::SaveGlyphCache, Font::GlyphCacheBehind});
    UseMadeAheadCache(world, dataDir,
                      {"shapes.cache", "ui/shapes.cache", "Shapes", "shapes", ShapeSprites::LoadCache,
                       ShapeSprites::SaveCache, ShapeSprites::CacheBehind});
}

bool InstallServices(engine::World& world, const engine::AppOptions& options, const std::string& dataDir,
                     std::string& error) {
    using namespace engine;
    UseMadeAheadCaches(world, dataDir);
    // The first level's shoe ships made ahead: a first start reads it instead of generating it.
    content::UseMadeAheadShoes(AssetPath("shoes"));
    // The workers still making shoes when the game ends stop at their next step instead of
    // holding the exit for shoes nobody will see.
    world.quitListeners.push_back([] { content::StopPreparingShoes(); });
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
    engine::KeepFewHeaps();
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
