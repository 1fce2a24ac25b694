// UI layout and batching of a 300-element screen (a shop-like grid of buttons with labels,
// icons and badges inside a scrolling list, a header and a progress bar), per frame.
//
//   BM_UiFrame       a frame in which the list scrolls, a counter label changes and a bar fills:
//                    the UI service's layout pass plus the canvas's batch (no GL). Target: under
//                    0.3 ms. Reports draw calls against one call per element (no batching).
//   BM_UiRelayout    a frame after the window changed size: every rectangle and every label is
//                    laid out again.
//   BM_VertexCopy    the reference: copying the frame's finished vertex and index data once.
//
// Reuse of the batch, each against a full rebuild of the same screen timed in the same run
// (x_full_rebuild; builds_per_frame counts the batches really built):
//   BM_UiIdleFrame        nothing changes: the canvas draws its previous batch.
//   BM_UiOneChangeFrame   one element changes (the bar fills): the batch is built again.
//   BM_UiFullRebuildFrame every frame walks, emits and sorts the whole tree, as every drawn frame
//                         did before batches were reused.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

using namespace engine;

namespace {

struct Screen300 {
    std::unique_ptr<World> world;
    Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
    Text* counter = nullptr;
    Image* bar = nullptr;
    int elements = 0;

    RectTransform* Make(const std::string& name, Transform* parent) {
        ++elements;
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    }

    Screen300() {
        if (!Font::Default()) {
            if (const char* src = std::getenv("SM_SOURCE_DIR"))
                setenv("SOLEMARK_ASSETS", (std::string(src) + "/assets").c_str(), 0);
            std::string error;
            if (!Font::LoadDefaults(error))
                std::fprintf(stderr, "bench_ui: %s (labels not measured)\n", error.c_str());
        }
        world = std::make_unique<World>();
        world->MakeCurrent();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = cgo->AddComponent<Canvas>();
        Transform* root = cgo->transform();
        auto panel = ShapeSprites::RoundedRect(32);
        auto circle = ShapeSprites::Circle(64);

        RectTransform* bg = Make("Background", root);
        bg->Stretch();
        bg->gameObject()->AddComponent<Image>()->SetSprite(
            ShapeSprites::VerticalGradient({0.4f, 0.3f, 0.9f, 1}, {1, 0.6f, 0.7f, 1}));
        RectTransform* header = Make("Header", root);
        header->Set({0, 1}, {1, 1}, {0.5f, 1}, {-40, 160}, {0, -20});
        header->gameObject()->AddComponent<Image>()->SetSprite(panel);
        RectTransform* counterRt = Make("Counter", header);
        counterRt->Stretch(40, 0, 40, 0);
        counter = counterRt->gameObject()->AddComponent<Text>();
        counter->SetFontSize(60);
        counter->SetOutline({0, 0, 0, 1}, 3);
        RectTransform* barRt = Make("Bar", header);
        barRt->Set({0, 0}, {1, 0}, {0.5f, 0}, {-80, 24}, {0, 16});
        bar = barRt->gameObject()->AddComponent<Image>();
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);

        RectTransform* view = Make("View", root);
        view->Stretch(40, 40, 40, 220);
        view->gameObject()->AddComponent<Image>()->SetSprite(panel);
        view->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Make("Content", view);
        auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({160, 150});
        grid->SetSpacing({12, 12});
        grid->SetPadding({12, 12, 12, 12});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(5);
        // 59 buttons of 5 elements each, after the 6 above: 301 elements, all of them in view.
        for (int i = 0; elements < 300; ++i) {
            RectTransform* cell = Make("Button" + std::to_string(i), content);
            cell->gameObject()->AddComponent<Image>()->SetSprite(panel);
            cell->gameObject()->AddComponent<Button>();
            RectTransform* icon = Make("Icon", cell);
            icon->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 70}, {0, 18});
            icon->gameObject()->AddComponent<Image>()->SetSprite(circle);
            RectTransform* label = Make("Label", cell);
            label->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 6});
            auto* t = label->gameObject()->AddComponent<Text>();
            t->SetText("Item " + std::to_string(i + 1));
            t->SetFontSize(28);
            t->SetAlignment(TextAnchor::MiddleCenter);
            RectTransform* badge = Make("Badge", cell);
            badge->Set({1, 1}, {1, 1}, {1, 1}, {40, 40}, {-6, -6});
            badge->gameObject()->AddComponent<Image>()->SetSprite(circle);
            RectTransform* price = Make("Price", badge);
            price->Stretch();
            price->gameObject()->AddComponent<Text>()->SetText("9");
        }
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, grid->PreferredSize().y}, {0, 0});
        scroll->SetContent(content);
        world->Frame(1.f / 60);
        world->Frame(1.f / 60);
    }
};

Screen300& Shared() {
    static Screen300* s = new Screen300; // lives for the whole run
    return *s;
}

double g_copyNs = 0; // the reference, per copy

void BM_VertexCopy(benchmark::State& state) {
    Screen300& s = Shared();
    const UiBatch& b = s.canvas->BuildBatch();
    std::vector<UiVertex> v(b.vertices.size());
    std::vector<std::uint32_t> ix(b.indices.size());
    for (auto _ : state) {
        std::memcpy(v.data(), b.vertices.data(), v.size() * sizeof(UiVertex));
        std::memcpy(ix.data(), b.indices.data(), ix.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(v.data());
        benchmark::DoNotOptimize(ix.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(v.size() * sizeof(UiVertex) + ix.size() * 4);
    state.counters["ns_per_copy"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VertexCopy)->Unit(benchmark::kMicrosecond);

void RunFrames(benchmark::State& state, bool relayout) {
    Screen300& s = Shared();
    // The reference copy, timed here so the ratio compares runs on the same machine state.
    {
        const UiBatch& b = s.canvas->BuildBatch();
        std::vector<UiVertex> v(b.vertices.size());
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) {
            std::memcpy(v.data(), b.vertices.data(), v.size() * sizeof(UiVertex));
            benchmark::DoNotOptimize(v.data());
        }
        g_copyNs =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 200;
    }
    auto& ui = s.world->Service<UiService>();
    int frame = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++frame;
        if (relayout) {
            s.canvas->UpdateScreen(frame % 2 ? 540 : 600, 960);
        } else {
            s.content->SetAnchoredPosition({0, static_cast<float>(frame % 40)});
            s.counter->SetText(std::to_string(1000 + frame));
            s.bar->SetFillAmount((frame % 100) / 100.f);
        }
        ui.RunLayout();
        const UiBatch& b = s.canvas->BuildBatch();
        benchmark::DoNotOptimize(b.vertices.data());
    }
    state.counters["elements"] = s.elements;
    state.counters["draw_calls"] = static_cast<double>(s.canvas->lastDrawCalls());
    state.counters["vertices"] = static_cast<double>(s.canvas->batch().vertices.size());
    state.counters["copy_ref_ns"] = g_copyNs;
    const double frameNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
        state.iterations();
    state.counters["frame_us"] = frameNs / 1000;
    // How many copies of the finished vertex data one frame of layout and batching costs.
    state.counters["x_copy_ref"] = frameNs / g_copyNs;
}

void BM_UiFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_UiRelayout(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_UiRelayout)->Unit(benchmark::kMicrosecond);

enum class Change { None, OneElement, Everything };

// The layout pass and the batch of one frame in which `change` happened.
void UiFrame(Screen300& s, Change change, int frame) {
    if (change == Change::OneElement) s.bar->SetFillAmount(static_cast<float>(frame % 100) / 100.f);
    if (change == Change::Everything) s.canvas->transform()->MarkUiChanged();
    s.world->Service<UiService>().RunLayout();
    benchmark::DoNotOptimize(s.canvas->BuildBatch().vertices.data());
}

void RunReuse(benchmark::State& state, Change change) {
    Screen300& s = Shared();
    constexpr int kReference = 1000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kReference; ++i)
        UiFrame(s, Change::Everything, i);
    const double fullNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kReference;
    UiFrame(s, Change::None, 0);
    const std::uint64_t builds = s.canvas->batchBuilds();
    int frame = 0;
    t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        UiFrame(s, change, ++frame);
    const double frameNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["builds_per_frame"] =
        static_cast<double>(s.canvas->batchBuilds() - builds) / static_cast<double>(std::max(frame, 1));
    state.counters["full_rebuild_us"] = fullNs / 1000;
    state.counters["x_full_rebuild"] = frameNs / fullNs;
}

void BM_UiIdleFrame(benchmark::State& state) { RunReuse(state, Change::None); }
BENCHMARK(BM_UiIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_UiOneChangeFrame(benchmark::State& state) { RunReuse(state, Change::OneElement); }
BENCHMARK(BM_UiOneChangeFrame)->Unit(benchmark::kMicrosecond);

void BM_UiFullRebuildFrame(benchmark::State& state) { RunReuse(state, Change::Everything); }
BENCHMARK(BM_UiFullRebuildFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
