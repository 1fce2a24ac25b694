// The game scene on the CPU (no renderer): a whole frame while the player paints, a frame of
// the victory screen while the reward's coins fly, a frame of the level popup while it scrolls
// and fills, and a load of scene 0 with a level copy. Each is reported
// beside a reference measured in the same run: copying the level's paint texture once (1 MiB), the least work
// a frame that touches the texture could do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "core/GameManager.h"
#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"
#include "menus/Page.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenu.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "scene_controls/particleAttractorMove.h"
#include "scenes/GameScene.h"

namespace {

using newScripts::GameManager;

struct GameFixture {
    engine::World world;
    GameFixture() {
        engine::Log::SetStderr(false);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("HasFinishFTUE", 1);
        RegisterGameScenes(world);
        world.LoadSceneNow(0);
        world.Frame(1.f / 60);
    }
    GameManager& gm() { return *GameManager::Instance(); }
    void PlayFirstLevel() { gm().PlaySelectedLevel(DefaultGameContent().categories[0]->levels[0]); }
};

double ReferenceCopyNs() {
    static const double ns = [] {
        std::vector<std::uint8_t> a(512 * 512 * 4, 1), b(a.size());
        const int reps = 200;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < reps; ++i) {
            std::memcpy(b.data(), a.data(), a.size());
            benchmark::DoNotOptimize(b.data());
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / reps;
    }();
    return ns;
}

double PerIterationNs(std::chrono::steady_clock::time_point t0, const benchmark::State& state) {
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    return state.iterations() ? ns / static_cast<double>(state.iterations()) : 0.0;
}

void BM_GameFramePainting(benchmark::State& state) {
    GameFixture f;
    f.PlayFirstLevel();
    f.world.Frame(1.f / 60);
    f.world.input().PointerDown({270, 480});
    for (int i = 0; i < 10; ++i)
        f.world.Frame(1.f / 60); // past the marge: the brush runs
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto& gm = f.gm();
        Part& p = gm.currentLevel->part[static_cast<std::size_t>(gm.currentColor)];
        // Keep the brush on the path so that every measured frame paints.
        if (p.currentPositionInPath >= gm.currentPath->length()) p.currentPositionInPath = 0;
        f.world.Frame(1.f / 60);
    }
    state.counters["x_texture_copy"] = PerIterationNs(t0, state) / ReferenceCopyNs();
}
BENCHMARK(BM_GameFramePainting)->Unit(benchmark::kMicrosecond);

// The busiest victory frame: the finished shoe and the rays spin, the counter counts up and the
// big reward's thirty coins fly to it. A burst is fired again every second, with no call-back,
// so the scene never reloads under the measurement.
void BM_GameFrameVictory(benchmark::State& state) {
    GameFixture f;
    f.PlayFirstLevel();
    f.world.Frame(1.f / 60);
    auto& gm = f.gm();
    gm.FinishPainting();
    for (int i = 0; i < 90; ++i)
        f.world.Frame(1.f / 60); // the meta bar fills, the reward buttons fade in
    engine::GameObject* burst = nullptr;
    int frame = 0;
    double coins = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            if (burst) engine::Destroy(burst);
            burst = engine::Instantiate(gm.particleCoinBIG);
            burst->GetComponent<particleAttractorMove>()->target = gm.targetParticle;
            gm.UpdateProgressiveGold(0);
        }
        f.world.Frame(1.f / 60);
        coins += burst->GetComponent<engine::ParticleSystem>()->particleCount();
    }
    state.counters["x_texture_copy"] = PerIterationNs(t0, state) / ReferenceCopyNs();
    state.counters["coins_flying"] = state.iterations() ? coins / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_GameFrameVictory)->Unit(benchmark::kMicrosecond);

// The open level popup with every category owned, its scroll bar swept from the first page to
// the last and back every four seconds: each frame the page under the position fills a tile each
// 0.1 s, the pages leaving it empty as fast (a new empty sequence per page each frame), and the
// pages ease their scale. Every shoe has been made once before, as after the popup's first use.
void BM_LevelPopupScrollingFrame(benchmark::State& state) {
    GameFixture f;
    for (const auto& c : DefaultGameContent().categories)
        c->Unlock();
    auto& gm = f.gm();
    gm.buttonShowLevel->Press();
    SwipeMenu& menu = *gm.popupShowLevel->swipeMenu;
    const auto pages = static_cast<int>(menu.pages.size());
    for (int p = 0; p < pages; ++p) {
        menu.scrollBar->SetValue(static_cast<float>(p) / static_cast<float>(pages - 1));
        for (int i = 0; i < 70; ++i)
            f.world.Frame(1.f / 60);
    }
    const auto liveModels = [&menu] {
        int n = 0;
        for (const auto& page : menu.pages)
            for (const auto& row : page->elementCategorie)
                for (const auto& tile : row->elementLevels)
                    n += tile->HasModel() ? 1 : 0;
        return n;
    };
    int frame = 0;
    double models = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const float phase = static_cast<float>(frame++ % 240) / 120.f;
        menu.scrollBar->SetValue(phase <= 1 ? phase : 2 - phase);
        f.world.Frame(1.f / 60);
        models += liveModels();
    }
    state.counters["x_texture_copy"] = PerIterationNs(t0, state) / ReferenceCopyNs();
    state.counters["live_models"] = state.iterations() ? models / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_LevelPopupScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneLoadWithLevel(benchmark::State& state) {
    GameFixture f;
    f.PlayFirstLevel(); // shoes and templates of the first run are made once, as in the game
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f.world.LoadSceneNow(0);
        f.PlayFirstLevel();
    }
    state.counters["x_texture_copy"] = PerIterationNs(t0, state) / ReferenceCopyNs();
}
BENCHMARK(BM_SceneLoadWithLevel)->Unit(benchmark::kMillisecond);

void BM_ReferenceTextureCopy(benchmark::State& state) {
    std::vector<std::uint8_t> a(512 * 512 * 4, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceTextureCopy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
