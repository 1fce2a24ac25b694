// Rendering under Mesa's llvmpipe at the phone's 540x960: a frame of a few lit, mask-painted
// meshes against a frame that only clears, the game's own scene while a level is painted, a kept
// screenshot, and a paint-stroke texture upload (dirty rectangle) against uploading the whole
// texture. Each reports its reference measured in the same run.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ReturningPlayer.h"
#include "content/assembly/ContentPictures.h"
#include "content/tables/Catalog.h"
#include "core/GameManager.h"
#include "menus/PopupShowLevel.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/Renderer.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/Png.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "scenes/GameScene.h"
#include "support/GlTestContext.h"
#include "support/TestMeshes.h"

using namespace engine;
using smtest::GlTestContext;

namespace {

// The game draws with llvmpipe's rasteriser threads. The test contexts turn them off for the
// leak checker, which benchmarks do not run under, unless LP_NUM_THREADS is set already; a
// caller's own setting still wins here.
[[maybe_unused]] const bool kThreadedRasteriser = [] {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0) == 0;
}();

// Waits for the GPU so that a frame's time is the drawing, not just the queueing.
void FinishFrame(World& world) {
    world.Frame(1.f / 60.f);
    glFinish();
}

double SecondsPerFrame(World& world, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        FinishFrame(world);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_SceneFrame(benchmark::State& state) {
    Log::SetStderr(false);
    GlTestContext gl(540, 960);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    World world;
    InstallRenderer(world);
    GameObject* camera = GameObject::Create("camera");
    camera->transform()->SetPosition({0, 0, -8});
    camera->AddComponent<Camera>();

    auto mask = std::make_shared<Texture2D>(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            mask->SetPixel(x, y, (x / 64 + y / 64) % 2 ? Color32{255, 255, 255, 0} : Color32{0, 0, 0, 255});
    const MeshPtr mesh = smtest::MakeUvSphere(40, 64); // about 5000 triangles, a shoe part's order
    std::vector<GameObject*> parts;
    for (int i = 0; i < 6; ++i) {
        auto mat = Material::Create(ShaderKind::Lit, Color{0.2f + 0.12f * i, 0.4f, 0.8f - 0.1f * i, 1});
        mat->SetMaskTexture(mask);
        GameObject* go = GameObject::Create("part");
        go->AddComponent<MeshFilter>()->mesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
        go->transform()->SetPosition({(i % 2) * 2.4f - 1.2f, (i / 2) * 2.4f - 2.4f, 0});
        parts.push_back(go);
    }

    // Reference: the same frame with nothing but the clear.
    for (auto* p : parts)
        p->SetActive(false);
    FinishFrame(world);
    const double clearFrame = SecondsPerFrame(world, 20);
    for (auto* p : parts)
        p->SetActive(true);
    FinishFrame(world);

    std::int64_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        FinishFrame(world);
        ++frames;
    }
    const double sceneFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                              static_cast<double>(frames);
    const Renderer* r = Renderer::Current();
    state.counters["fps"] = 1.0 / sceneFrame;
    state.counters["clear_only_fps"] = 1.0 / clearFrame;
    state.counters["x_clear_frame"] = sceneFrame / clearFrame;
    state.counters["triangles"] = r->stats().triangles;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintStrokeUpload(benchmark::State& state) {
    Log::SetStderr(false);
    GlTestContext gl(64, 64);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    World world;
    InstallRenderer(world);
    Renderer* renderer = Renderer::Current();
    Texture2D tex(1024, 1024);
    renderer->TextureHandle(tex);
    glFinish();

    const int side = static_cast<int>(state.range(0));
    int step = 0;
    const auto stroke = [&] {
        const int x = (step * 37) % (1024 - side), y = (step * 53) % (1024 - side);
        ++step;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                tex.Pixels()[static_cast<std::size_t>(y + j) * 1024 + x + i] = {255, 255, 255, 0};
        tex.MarkDirty({x, y, side, side});
    };
    // Reference: the same strokes with the whole texture sent each time.
    const auto r0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) {
        stroke();
        tex.MarkAllDirty();
        renderer->TextureHandle(tex);
        glFinish();
    }
    const double full = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count() / 30;

    std::int64_t n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stroke();
        renderer->TextureHandle(tex);
        glFinish();
        ++n;
    }
    const double rect =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / static_cast<double>(n);
    state.counters["x_full_upload"] = rect / full;
}
BENCHMARK(BM_PaintStrokeUpload)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct GameOnScreen {
    GlTestContext gl;
    World world;
    // paint false: left on the start screen.
    GameOnScreen(int width, int height, bool paint = true) : gl(width, height) {
        if (!gl.ok()) return;
        InstallRenderer(world);
        world.input().SetScreenSize(width, height);
        bench::SeedReturningPlayer();
        RegisterGameScenes(world);
        world.LoadSceneNow(0);
        FinishFrame(world);
        if (!paint) return;
        gm().PlaySelectedLevel(DefaultGameContent().categories[0]->levels[0]);
        FinishFrame(world);
        world.input().PointerDown({width * 0.5f, height * 0.5f});
        for (int i = 0; i < 30; ++i)
            FinishFrame(world); // past the marge, the target picture drawn: the brush paints
    }
    static newScripts::GameManager& gm() { return *newScripts::GameManager::Instance(); }
    // A painting frame: the brush is kept on its path, so every frame paints and sprays.
    void PaintingFrame() {
        Part& p = gm().currentLevel->part[static_cast<std::size_t>(gm().currentColor)];
        if (p.currentPositionInPath >= gm().currentPath->length()) p.currentPositionInPath = 0;
        TimedFrame();
    }
    // A frame, timed in two: the world's frame (the game's code and the renderer's submission of
    // every draw, on the main thread) and then the wait for the rasteriser to finish it.
    void TimedFrame() {
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame(1.f / 60.f);
        const auto t1 = std::chrono::steady_clock::now();
        glFinish();
        submitSeconds += std::chrono::duration<double>(t1 - t0).count();
        rasterSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    }
    double submitSeconds = 0, rasterSeconds = 0;
};

// The game as it runs: scene 0 with the renderer (stage, the shoe with its paint texture, the
// brush and its spray, the whole UI) while a level is painted, at the phone's 540x960 and a tall
// phone's 1080x2400, with llvmpipe's rasteriser threads as the game has them. Reference: a frame
// of a world with the renderer and nothing to draw, in the same context.
void BM_GameSceneFrame(benchmark::State& state) {
    Log::SetStderr(false);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    double clearFrame = 0;
    {
        GlTestContext gl(width, height);
        if (!gl.ok()) {
            state.SkipWithError(gl.error().c_str());
            return;
        }
        World empty;
        InstallRenderer(empty);
        FinishFrame(empty);
        clearFrame = SecondsPerFrame(empty, 20);
    }
    GameOnScreen game(width, height);
    std::int64_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.PaintingFrame();
        ++frames;
    }
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                         static_cast<double>(frames);
    state.counters["fps"] = 1.0 / frame;
    state.counters["clear_only_fps"] = 1.0 / clearFrame;
    state.counters["x_clear_frame"] = frame / clearFrame;
    state.counters["triangles"] = Renderer::Current()->stats().triangles;
    state.counters["submit_ms"] = game.submitSeconds * 1e3 / static_cast<double>(frames);
    state.counters["raster_wait_ms"] = game.rasterSeconds * 1e3 / static_cast<double>(frames);
}
BENCHMARK(BM_GameSceneFrame)
    ->Args({540, 960})
    ->Args({1080, 2400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The open level popup with every category owned, drawn by the renderer at 540x960 as its pages
// fill: draw calls and triangles a frame (every pass and the UI), the main thread's submission and
// the rasteriser's wait apart. The goal for an open popup is at most 20 draw calls and 30,000
// triangles.
void BM_LevelPopupDrawn(benchmark::State& state) {
    Log::SetStderr(false);
    GameOnScreen game(540, 960, false);
    if (!game.gl.ok()) {
        state.SkipWithError(game.gl.error().c_str());
        return;
    }
    for (const auto& c : DefaultGameContent().categories)
        c->Unlock();
    game.gm().buttonShowLevel->Press();
    for (int i = 0; i < 120; ++i)
        FinishFrame(game.world); // the first page filled, its shoes made
    Renderer& r = *Renderer::Current();
    game.submitSeconds = game.rasterSeconds = 0;
    const RenderDevice::DrawFigures before = r.Figures();
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.TimedFrame();
        ++frames;
    }
    const RenderDevice::DrawFigures after = r.Figures();
    const double n = static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["draw_calls"] = static_cast<double>(after.drawCalls - before.drawCalls) / n;
    state.counters["triangles"] = static_cast<double>(after.triangles - before.triangles) / n;
    state.counters["submit_ms"] = game.submitSeconds * 1e3 / n;
    state.counters["raster_wait_ms"] = game.rasterSeconds * 1e3 / n;
    state.counters["popup_open"] = game.gm().popupShowLevel->gameObject()->activeInHierarchy() ? 1 : 0;
}
BENCHMARK(BM_LevelPopupDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// A target picture of a prepared shoe, drawn off-screen and read back as the game draws one
// (content::ShoePicture), at the size the game draws it (256) and at half: the main thread's CPU
// (what a frame pays on the main thread's core) and the wall time. The shoe's meshes are uploaded
// before the timing, as the game's first picture of a shoe does once.
void BM_ShoePicture(benchmark::State& state) {
    Log::SetStderr(false);
    GlTestContext gl(540, 960);
    if (!gl.ok()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    World world;
    InstallRenderer(world);
    const content::LevelDef& level = content::Categories()[1].levels.front();
    const content::GeneratedShoe& shoe = content::ShoeOf(level.kind);
    const auto size = static_cast<int>(state.range(0));
    content::ShoePicture(shoe, content::LevelColors(level), size, false);
    const auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double cpu = 0;
    std::int64_t pictures = 0;
    for (auto _ : state) {
        const double c0 = cpuNow();
        benchmark::DoNotOptimize(content::ShoePicture(shoe, content::LevelColors(level), size, false));
        cpu += cpuNow() - c0;
        ++pictures;
    }
    state.counters["main_thread_cpu_ms"] =
        cpu * 1e3 / static_cast<double>(std::max<std::int64_t>(pictures, 1));
}
BENCHMARK(BM_ShoePicture)->Arg(256)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

// A kept screenshot of the game at 1080x2400: the frame read back and written as a PNG, as a
// headless run keeps it. Reference in the same run: the same frame written by stb's encoder at
// its default level, what kept frames were written with before.
void BM_KeptScreenshot(benchmark::State& state) {
    Log::SetStderr(false);
    GameOnScreen game(1080, 2400);
    if (!game.gl.ok()) {
        state.SkipWithError(game.gl.error().c_str());
        return;
    }
    const std::string file = (std::filesystem::temp_directory_path() / "sm_bench_screenshot.png").string();
    std::vector<std::uint8_t> rgba;
    game.gl.context().ReadPixels(rgba);
    const auto r0 = std::chrono::steady_clock::now();
    stbi_write_png(file.c_str(), 1080, 2400, 4, rgba.data() + static_cast<std::size_t>(2399) * 1080 * 4,
                   -1080 * 4);
    const double stb = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
    std::int64_t n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!game.gl.context().ReadPixels(rgba) || !WritePng(file, rgba, 1080, 2400)) {
            state.SkipWithError("the screenshot could not be written");
            break;
        }
        ++n;
    }
    const double kept = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                        static_cast<double>(std::max<std::int64_t>(n, 1));
    state.counters["stb_ms"] = stb * 1e3;
    state.counters["x_stb"] = kept / stb;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_KeptScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
