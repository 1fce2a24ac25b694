// The game scene on the CPU (no renderer): the worst frames of a played run (level starts, cold
// and warm, victories, reloads, unlocks and the rest), a whole frame while the player paints, a
// frame of the victory screen while the reward's coins fly, a frame of the level popup while it
// scrolls and fills, and a load of scene 0 with a level copy. Each is reported beside a reference
// measured in the same run: the run's median frame, or copying the level's paint texture once
// (1 MiB), the least work a frame that touches the texture could do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "ReturningPlayer.h"
#include "autoplay/GameAutoplay.h"
#include "content/assembly/ContentPictures.h"
#include "core/GameManager.h"
#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"
#include "menus/Page.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenu.h"
#include "platform/log/Log.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/paint/TexelMap.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiService.h"
#include "scene_controls/particleAttractorMove.h"
#include "scenes/GameScene.h"

namespace {

using newScripts::GameManager;

// Frames are measured as a returning player has them (no notice or daily popup over the game);
// the played run starts as a player's first day after the tutorial, with both to go through.
struct GameFixture {
    engine::World world;
    explicit GameFixture(bool returningPlayer = true) {
        engine::Log::SetStderr(false);
        if (returningPlayer) {
            bench::SeedReturningPlayer();
        } else {
            engine::PlayerPrefs::DeleteAll();
            engine::PlayerPrefs::SetInt("HasFinishFTUE", 1);
        }
        RegisterGameScenes(world);
        world.LoadSceneNow(0);
        world.Frame(1.f / 60);
    }
    GameManager& gm() { return *GameManager::Instance(); }
    void PlayFirstLevel() { gm().PlaySelectedLevel(DefaultGameContent().categories[0]->levels[0]); }
    // The first level with the finger down past the marge: the brush runs.
    void StartPainting() {
        PlayFirstLevel();
        world.Frame(1.f / 60);
        world.input().PointerDown({270, 480});
        for (int i = 0; i < 10; ++i)
            world.Frame(1.f / 60);
    }
};

// Every lap of the brush starts on an unpainted shoe, so that every measured frame paints texels
// that were not painted yet, as a player's frames do.
class UnpaintedLaps {
public:
    explicit UnpaintedLaps(GameManager& gm)
        : gm_(gm), texture_(*gm.currentLevel->part[0].PartColor->paintTexture()),
          unpainted_(texture_.Pixels()) {}
    engine::Texture2D& texture() { return texture_; }
    void RestartIfDone() {
        Part& p = gm_.currentLevel->part[static_cast<std::size_t>(gm_.currentColor)];
        if (p.currentPositionInPath < gm_.currentPath->length()) return;
        p.currentPositionInPath = 0;
        texture_.Pixels() = unpainted_;
        texture_.MarkAllDirty();
    }

private:
    GameManager& gm_;
    engine::Texture2D& texture_;
    const std::vector<engine::Color32> unpainted_;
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

// The seeded autoplay plays levels one after another (buying categories as the coins allow, so
// new kinds of shoe come up), and every frame's time is kept. A level start is the frame on which
// a new level copy appears: cold when its kind of shoe is new to the run, warm when it came up
// before. An unlock is the frame in which a category becomes owned (a purchase in the shop, the
// new-shoe reward): the level popup gives it a row there. Any other frame counts as other.
// Frames are paced to range(1) microseconds, an eighth of the game's 1/60 s, so the workers that
// prepare shoes between levels get an eighth of the time they have in play.
// Registered first, so that no other benchmark has made a shoe before it.
void BM_PlayedRunWorstFrames(benchmark::State& state) {
    constexpr double kBudgetMs = 1000.0 / 60;
    const auto owned = [](GameManager* gm) {
        return gm ? std::count_if(gm->categories.begin(), gm->categories.end(),
                                  [](const CategoriePtr& c) { return c && c->CategorieIsUnlock(); })
                  : 0;
    };
    for (auto _ : state) {
        GameFixture f(false);
        GameAutoplay::Launch(f.world);
        std::vector<double> all;
        double coldStart = 0, warmStart = 0, victory = 0, reload = 0, unlock = 0, other = 0;
        int coldStarts = 0, warmStarts = 0, unlocks = 0;
        std::set<int> kindsSeen;
        const Levels* level = nullptr;
        const GameManager* gm = GameManager::Instance();
        auto ownedBefore = owned(GameManager::Instance());
        bool completed = false;
        for (int frame = 0; frame < static_cast<int>(state.range(0)); ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            f.world.Frame(1.f / 60);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            all.push_back(ms);
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(state.range(1)));
            GameManager* now = GameManager::Instance();
            const bool reloaded = now != gm;
            if (reloaded) reload = std::max(reload, ms);
            gm = now;
            if (!now) continue;
            bool counted = reloaded;
            const Levels* current = now->currentLevel.get();
            if (current && current != level) {
                const bool cold = kindsSeen.insert(static_cast<int>(current->typeOfShoes)).second;
                (cold ? coldStart : warmStart) = std::max(cold ? coldStart : warmStart, ms);
                ++(cold ? coldStarts : warmStarts);
                counted = true;
            }
            level = current;
            if (now->isLevelCompleted && !completed) {
                victory = std::max(victory, ms);
                counted = true;
            }
            completed = now->isLevelCompleted;
            const auto ownedNow = owned(now);
            if (ownedNow > ownedBefore) {
                unlock = std::max(unlock, ms);
                ++unlocks;
                counted = true;
            }
            ownedBefore = ownedNow;
            if (!counted) other = std::max(other, ms);
        }
        std::vector<double> sorted = all;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        const double median = sorted[sorted.size() / 2];
        state.counters["worst_ms"] = *std::max_element(all.begin(), all.end());
        state.counters["cold_start_worst_ms"] = coldStart;
        state.counters["warm_start_worst_ms"] = warmStart;
        state.counters["victory_worst_ms"] = victory;
        state.counters["reload_worst_ms"] = reload;
        state.counters["unlock_worst_ms"] = unlock;
        state.counters["other_worst_ms"] = other;
        state.counters["cold_starts"] = coldStarts;
        state.counters["warm_starts"] = warmStarts;
        state.counters["unlocks"] = unlocks;
        state.counters["median_ms"] = median;
        state.counters["x_median_worst"] = *std::max_element(all.begin(), all.end()) / median;
        state.counters["over_budget"] = static_cast<double>(
            std::count_if(all.begin(), all.end(), [](double ms) { return ms > kBudgetMs; }));
    }
}
BENCHMARK(BM_PlayedRunWorstFrames)->Args({20000, 2083})->Iterations(1)->Unit(benchmark::kSecond);

// The least a painter can spend on a frame's stamps: the texels they touch (those the frame's
// application marked), each blended once as the painter blends it (its mark checked and set, the
// texel read, mixed by the brush's strength, compared, written, reported to a tally like the
// shoe's counter, the dirty box grown), with no time spent finding them. Its marks live from one
// frame to the next, as the canvas's do, so neither starts with them fresh in the cache.
struct TouchedTexelsReference {
    engine::SphereStamp brush;
    std::vector<std::uint32_t> touched;
    std::vector<std::uint32_t> marks;
    std::uint32_t mark = 0;
    engine::ChannelTally tally;

    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float s) {
        const float f = static_cast<float>(from);
        return static_cast<std::uint8_t>(std::clamp(f + (static_cast<float>(to) - f) * s, 0.f, 255.f) + 0.5f);
    }
    // The bare loop beside it: read, mix, write, and nothing a painter must also keep.
    double BlendBare(std::vector<engine::Color32>& texels) const {
        const engine::Color32 target = engine::Color32::From(brush.color);
        const float s = brush.opacity;
        const auto t0 = std::chrono::steady_clock::now();
        for (const std::uint32_t i : touched) {
            const engine::Color32 old = texels[i];
            texels[i] = s >= 1.f ? target
                                 : engine::Color32{Mix(old.r, target.r, s), Mix(old.g, target.g, s),
                                                   Mix(old.b, target.b, s), Mix(old.a, target.a, s)};
        }
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Seconds to blend the touched texels of `texels` in place.
    double Blend(std::vector<engine::Color32>& texels, int width) {
        if (marks.size() != texels.size()) marks.assign(texels.size(), 0);
        ++mark;
        const engine::Color32 target = engine::Color32::From(brush.color);
        const float s = brush.opacity; // a hard brush: the same strength all over the sphere
        const auto t0 = std::chrono::steady_clock::now();
        int changed = 0, minX = width, maxX = -1, minY = width, maxY = -1;
        for (const std::uint32_t i : touched) {
            if (marks[i] == mark) continue;
            marks[i] = mark;
            const engine::Color32 old = texels[i];
            const engine::Color32 now =
                s >= 1.f ? target
                         : engine::Color32{Mix(old.r, target.r, s), Mix(old.g, target.g, s),
                                           Mix(old.b, target.b, s), Mix(old.a, target.a, s)};
            if (now == old) continue;
            texels[i] = now;
            tally.Add(old, -1);
            tally.Add(now, 1);
            ++changed;
            const int x = static_cast<int>(i % static_cast<std::uint32_t>(width));
            const int y = static_cast<int>(i / static_cast<std::uint32_t>(width));
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        benchmark::DoNotOptimize(changed + minX + maxX + minY + maxY);
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

// A whole frame while the player paints, and the painter's part of it: the frame's stamps are
// painted again on the frame's starting texels (the same application, the same result, checked),
// beside the touched-texels reference above.
void BM_GameFramePainting(benchmark::State& state) {
    GameFixture f;
    f.StartPainting();
    UnpaintedLaps laps(f.gm());
    auto& gm = f.gm();
    const engine::TexturePtr texturePtr = gm.currentLevel->part[0].PartColor->paintTexture();
    engine::Texture2D& texture = *texturePtr;
    const auto canvas = engine::PaintCanvas::For(texturePtr);
    const auto brushes = gm.hitBetween->gameObject()->GetComponentsInChildren<engine::PaintSphere>();
    // The painter's maps of the shoe's parts: their memory, and the time to make them again (as
    // the workers that prepare a shoe do).
    double mapBytes = 0, mapSeconds = 0;
    for (const Part& part : gm.currentLevel->part) {
        const engine::MeshPtr mesh = part.PartColor->mesh();
        const auto t0 = std::chrono::steady_clock::now();
        const auto map =
            engine::TexelMap::Build(*mesh, texture.width(), texture.height(), part.PartColor->seamMargin());
        mapSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        mapBytes += static_cast<double>(map->bytes());
    }
    TouchedTexelsReference reference;
    std::vector<engine::Color32> before, after;
    std::vector<engine::Vec3> stamps;
    double texels = 0, touched = 0, seconds = 0, painterSeconds = 0, referenceSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        laps.RestartIfDone();
        before = texture.Pixels();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        f.world.Frame(1.f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        after = texture.Pixels();
        for (std::size_t i = 0; i < before.size(); ++i)
            texels += !(before[i] == after[i]);
        stamps.assign(gm.hitBetween->lastStamps().begin(), gm.hitBetween->lastStamps().end());
        // The painter alone, from the same texels (its counter recounted first, outside the time).
        texture.Pixels() = before;
        texture.MarkAllDirty();
        canvas->Sync();
        const auto t1 = std::chrono::steady_clock::now();
        for (auto* b : brushes)
            if (b->isActiveAndEnabled()) b->PaintAt(stamps);
        painterSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        if (!(texture.Pixels() == after)) {
            state.SkipWithError("the stamps painted again differ from the frame's");
            break;
        }
        reference.touched.clear();
        const std::uint32_t* marks = canvas->marks();
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(before.size()); ++i)
            if (marks[i] == canvas->application()) reference.touched.push_back(i);
        touched += static_cast<double>(reference.touched.size());
        if (!brushes.empty()) reference.brush = brushes.front()->StampAt({});
        reference.brush.color = engine::kMaskPaintedColor; // the parts' paint set-up
        // On the frame's starting texels again, in the texture's own memory, as the painter had them.
        texture.Pixels() = before;
        bareSeconds += reference.BlendBare(texture.Pixels());
        texture.Pixels() = before;
        referenceSeconds += reference.Blend(texture.Pixels(), texture.width());
        if (!(texture.Pixels() == after)) {
            state.SkipWithError("the reference's texels differ from the frame's");
            break;
        }
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["shoe_maps_KiB"] = mapBytes / 1024;
    state.counters["shoe_maps_build_ms"] = mapSeconds * 1e3;
    state.counters["frame_us"] = seconds * 1e6 / frames;
    state.counters["x_texture_copy"] = seconds * 1e9 / frames / ReferenceCopyNs();
    state.counters["texels_painted"] = texels / frames;
    state.counters["texels_touched"] = touched / frames;
    state.counters["painter_us"] = painterSeconds * 1e6 / frames;
    state.counters["painter_ns_per_touched"] = touched > 0 ? painterSeconds * 1e9 / touched : 0;
    state.counters["reference_ns_per_touched"] = touched > 0 ? referenceSeconds * 1e9 / touched : 0;
    state.counters["x_touched_reference"] = referenceSeconds > 0 ? painterSeconds / referenceSeconds : 0;
    state.counters["x_touched_bare"] = bareSeconds > 0 ? painterSeconds / bareSeconds : 0;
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

// The UI's part of a frame while the player paints: what the drawer does for every canvas
// (fit to the screen, lay out, batch), without GL, measured after each world frame. A canvas
// reuses its batch when nothing drawn in it changed; builds_per_frame counts the batches
// really built, over all canvases, and the reference is the same canvases built anew.
void BM_GameUiBatchWhilePainting(benchmark::State& state) {
    GameFixture f;
    f.StartPainting();
    UnpaintedLaps laps(f.gm());
    auto& ui = f.world.Service<engine::UiService>();
    const auto drawUi = [&](bool rebuild) {
        for (engine::Canvas* c : ui.CanvasesTopFirst()) {
            c->UpdateScreen(540, 960);
            ui.RunLayout();
            if (rebuild) c->transform()->MarkUiChanged();
            benchmark::DoNotOptimize(c->BuildBatch().vertices.data());
        }
    };
    const auto builds = [&] {
        std::uint64_t n = 0;
        for (engine::Canvas* c : ui.CanvasesTopFirst())
            n += c->batchBuilds();
        return n;
    };
    drawUi(false);
    const bool rebuild = state.range(0) != 0;
    const std::uint64_t before = builds();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        laps.RestartIfDone(); // the match bar moves as in play
        f.world.Frame(1.f / 60);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        drawUi(rebuild);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["canvases"] = static_cast<double>(ui.CanvasesTopFirst().size());
    state.counters["builds_per_frame"] = static_cast<double>(builds() - before) / frames;
    state.counters["ui_us"] = seconds * 1e6 / frames;
}
BENCHMARK(BM_GameUiBatchWhilePainting)->ArgName("rebuild")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
