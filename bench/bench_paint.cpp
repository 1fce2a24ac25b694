// The painting hot path: a 60-frame brush stroke over a ~20,000-triangle mesh with the game's
// 512 x 512 paint texture, against a brute-force painter (every triangle, every texel of its
// UV box) and against one memcpy of the texture; making the mesh's texel map against filling its
// mask; and reading the texture's counters every frame against recounting them. The ratios are
// printed after the run, with the targets.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/shoes/PaintSetup.h"
#include "platform/log/Log.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/paint/TexelMap.h"
#include "platform/paint/TexturePainter.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/World.h"
#include "support/TestMeshes.h"

using namespace engine;

namespace {

constexpr int kFrames = 60;
constexpr int kTextureSize = content::kPaintTextureSize; // the size the game ships
constexpr float kBrushRadius = 0.08f;

// A shoe-sized scene: one paintable sphere of 100 x 100 quads (20,000 triangles) in the level's
// mask set-up, two channel counters and a colour counter on its texture, and a hit source
// whose segment runs from outside towards the centre.
struct Scene {
    World world;
    MeshPtr mesh = smtest::MakeUvSphere(100, 100);
    TexturePtr texture = std::make_shared<Texture2D>(kTextureSize, kTextureSize);
    PaintableMesh* paintable = nullptr;
    HitBetween* hit = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    std::vector<ChannelCounter*> channels;
    ColorCounter* color = nullptr;

    Scene() {
        Log::SetStderr(false);
        auto* shoe = GameObject::Create("shoe");
        shoe->AddComponent<MeshFilter>()->mesh = mesh;
        paintable = shoe->AddComponent<PaintableMesh>();
        paintable->SetPaintTexture(texture);
        paintable->SetPaintOverride(kMaskPaintedColor, PaintBlendMode::Replace);
        channels.push_back(shoe->AddComponent<ChannelCounter>());
        channels.push_back(shoe->AddComponent<ChannelCounter>());
        channels.back()->SetThreshold(0.1f);
        color = shoe->AddComponent<ColorCounter>();
        color->SetColor(kMaskPaintedColor);
        auto* source = GameObject::Create("hit source");
        hit = source->AddComponent<HitBetween>();
        source->AddComponent<PaintSphere>()->SetRadius(kBrushRadius);
        a = GameObject::Create("a")->transform();
        b = GameObject::Create("b")->transform();
        hit->pointA = a;
        hit->pointB = b;
        // Made ahead, as the game's shoes are prepared; BM_TexelMapBuild times making it.
        GetTexelMap(*mesh, kTextureSize, kTextureSize, paintable->seamMargin());
        Reset();
    }

    // The brush's point on the sphere in a frame: a wavy band around the middle, moving about
    // one brush radius per frame as the game's brush does.
    static Vec3 Direction(int frame) {
        const float t = static_cast<float>(frame) * 0.08f;
        return glm::normalize(Vec3(std::cos(t), 0.3f * std::sin(3 * t), std::sin(t)));
    }
    void Aim(int frame) {
        a->SetPosition(Direction(frame) * 2.f);
        b->SetPosition(Vec3(0));
    }
    // A fresh, unpainted texture; counters are brought up to date outside the timing.
    void Reset() {
        texture->Fill({0, 0, 0, 255});
        hit->ResetConnector();
        for (auto* c : channels)
            benchmark::DoNotOptimize(c->ratios());
        benchmark::DoNotOptimize(color->count());
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// One iteration is one frame of the stroke (hit test, connector and stamps, counters kept).
void BM_StrokeFrame(benchmark::State& state) {
    Scene& s = TheScene();
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFrames) {
            state.PauseTiming();
            s.Reset();
            frame = 0;
            state.ResumeTiming();
        }
        s.Aim(frame++);
        s.world.Frame(1.f / 60);
    }
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMicrosecond);

// The same frames painted by brute force: the stamps the connector lays, painted over every
// triangle and every texel of its UV box. A tenth of the stroke's frames, for time.
void BM_StrokeFrameBruteForce(benchmark::State& state) {
    Scene& s = TheScene();
    s.Reset();
    auto canvas = PaintCanvas::For(s.texture);
    const auto bvh = GetBvh(*s.mesh);
    const PaintSurface surface{s.mesh.get(), bvh.get(), Mat4(1), s.paintable->seamMargin()};
    auto& service = s.world.Service<PaintService>();
    std::vector<std::vector<Vec3>> stamps(kFrames);
    Vec3 last(0);
    for (int f = 0; f < kFrames; ++f) {
        PaintHit h;
        service.Linecast(Scene::Direction(f) * 2.f, Vec3(0), -1, h);
        if (f == 0) {
            stamps[f].push_back(h.point);
        } else {
            const int n =
                std::max(1, static_cast<int>(std::ceil(glm::length(h.point - last) / (0.5f * kBrushRadius))));
            for (int k = 1; k <= n; ++k)
                stamps[f].push_back(glm::mix(last, h.point, static_cast<float>(k) / n));
        }
        last = h.point;
    }
    SphereStamp brush;
    brush.radius = kBrushRadius;
    brush.color = kMaskPaintedColor;
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PaintSpheresOnMeshBruteForce(*canvas, surface, brush, stamps[frame]));
        frame = (frame + 6) % kFrames;
    }
    s.Reset();
}
BENCHMARK(BM_StrokeFrameBruteForce)->Unit(benchmark::kMicrosecond);

// Making the painter's texel map of the stroke's mesh, which the game does ahead of play on the
// threads that prepare a shoe, against the mask fill of the same mesh they also do.
void BM_TexelMapBuild(benchmark::State& state) {
    Scene& s = TheScene();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto map = TexelMap::Build(*s.mesh, kTextureSize, kTextureSize, s.paintable->seamMargin());
        bytes = map->bytes();
        benchmark::DoNotOptimize(map.get());
    }
    state.counters["map_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TexelMapBuild)->Unit(benchmark::kMillisecond);

void BM_MaskFill(benchmark::State& state) {
    Scene& s = TheScene();
    Texture2D scratch(kTextureSize, kTextureSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(FillMeshUvs(scratch, *s.mesh, {0, 0, 0, 255}, s.paintable->seamMargin()));
}
BENCHMARK(BM_MaskFill)->Unit(benchmark::kMillisecond);

void BM_TextureMemcpy(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<Color32> copy(s.texture->Pixels().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), s.texture->Data(), copy.size() * sizeof(Color32));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(copy.size() * sizeof(Color32)));
}
BENCHMARK(BM_TextureMemcpy)->Unit(benchmark::kMicrosecond);

// What the game does every frame: the combined reading, and every counter once.
void BM_ReadCounters(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChannelCounter::GetRatioRGBA());
        for (auto* c : s.channels)
            benchmark::DoNotOptimize(c->ratios());
        benchmark::DoNotOptimize(s.color->ratio());
    }
}
BENCHMARK(BM_ReadCounters)->Unit(benchmark::kNanosecond);

void BM_RecountCounters(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        for (auto* c : s.channels)
            benchmark::DoNotOptimize(c->RecountRatios());
        benchmark::DoNotOptimize(s.color->RecountMatches());
    }
}
BENCHMARK(BM_RecountCounters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Collect reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    bench::Ratio(reporter, "stroke frame: brute force / toolkit", "BM_StrokeFrameBruteForce",
                 "BM_StrokeFrame", 20);
    bench::Ratio(reporter, "stroke frame: texture memcpy / toolkit", "BM_TextureMemcpy", "BM_StrokeFrame", 1);
    bench::Ratio(reporter, "counters: full recount / per-frame read", "BM_RecountCounters", "BM_ReadCounters",
                 1000);
    benchmark::Shutdown();
    return 0;
}
