// The content's two costs: generating every shoe kind (cold: nothing cached), and placing one
// live level copy with its own paint texture (what PlaySelectedLevel pays), cold and warm. Targets: all 27
// shoes under 1 s; one level copy under 5 ms. References measured in the same run: copying the
// vertex data of every shoe (the least a generator could do), and a memcpy of one paint texture
// (the least a copy with its own texture could do). The colour aid's spots of a level's parts in
// its picture, against a warm level copy, which the same start pays. Figures are printed after
// the run.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/PaintSetup.h"
#include "content/shoes/ShoeGenerator.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/PaintPalette.h"
#include "platform/geometry/Bvh.h"
#include "platform/log/Log.h"
#include "platform/paint/TexelMap.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

void BM_GenerateAllShoes(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t tris = 0;
        for (content::ShoeKind k : content::ShoeKinds())
            tris += content::GenerateShoe(content::ShoeDefFor(k)).TriangleCount();
        benchmark::DoNotOptimize(tris);
    }
}
BENCHMARK(BM_GenerateAllShoes)->Unit(benchmark::kMillisecond);

void BM_CopyAllShoesVertexData(benchmark::State& state) {
    std::vector<content::GeneratedShoe> shoes;
    for (content::ShoeKind k : content::ShoeKinds())
        shoes.push_back(content::GenerateShoe(content::ShoeDefFor(k)));
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& s : shoes)
            for (const auto& p : s.parts) {
                std::vector<Vec3> pos = p.mesh->positions, nor = p.mesh->normals;
                std::vector<Vec2> uv = p.mesh->uvs;
                std::vector<std::uint32_t> idx = p.mesh->AllIndices();
                n += pos.size() + nor.size() + uv.size() + idx.size();
                benchmark::DoNotOptimize(pos.data());
            }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CopyAllShoesVertexData)->Unit(benchmark::kMillisecond);

// Cold (range 1): the first copy of a shoe, which fills the unpainted mask; warm: the next ones,
// which copy it.
void BM_PlaceLevelCopy(benchmark::State& state) {
    Log::SetStderr(false);
    World world;
    const auto shoe = content::GenerateShoe(content::ShoeDefFor(content::ShoeKind::RedroxShoes));
    std::vector<Color> colors(shoe.parts.size(), content::PaintColorValue(content::PaintColor::Red));
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) shoe.maskTemplate.reset();
        auto objects = content::BuildShoeObjects(nullptr, shoe, colors, true);
        benchmark::DoNotOptimize(objects.root);
        state.PauseTiming();
        world.DestroyImmediate(objects.root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceLevelCopy)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What the colour aid adds to a level's start: where each part shows in the target picture (no
// renderer here: the software framing, the same raster either way).
void BM_PartAnchors(benchmark::State& state) {
    const auto shoe = content::GenerateShoe(content::ShoeDefFor(content::ShoeKind::RedroxShoes));
    for (auto _ : state)
        benchmark::DoNotOptimize(content::PartAnchors(shoe));
}
BENCHMARK(BM_PartAnchors)->Unit(benchmark::kMillisecond);

void BM_PaintTextureMemcpy(benchmark::State& state) {
    const int n = content::kPaintTextureSize;
    std::vector<Color32> a(static_cast<std::size_t>(n * n)), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(Color32));
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_PaintTextureMemcpy)->Unit(benchmark::kMillisecond);

// The paint texture size was chosen with this: the mask fill of a level copy at 512 and 1024,
// filled anew each time (the kept mask is dropped before each).
void BM_MakePaintTexture(benchmark::State& state) {
    const auto shoe = content::GenerateShoe(content::ShoeDefFor(content::ShoeKind::RedroxShoes));
    for (auto _ : state) {
        shoe.maskTemplate.reset();
        benchmark::DoNotOptimize(content::MakePaintTexture(shoe, static_cast<int>(state.range(0))));
    }
}
BENCHMARK(BM_MakePaintTexture)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// What a prepared shoe holds, kind by kind of data, averaged over the 27 kinds (KiB a shoe): its
// meshes (parts and fixed: positions, normals, UVs, indices), the parts' paths, the ray and paint
// tests' hierarchies, the painter's texel maps and the kept mask; and, apart, what each live
// level copy adds (its paint texture). Timed: preparing them all, as the workers do.
void BM_PreparedShoeMemory(benchmark::State& state) {
    double meshes = 0, paths = 0, bvhs = 0, maps = 0, masks = 0, shoes = 0;
    for (auto _ : state) {
        meshes = paths = bvhs = maps = masks = shoes = 0;
        for (content::ShoeKind k : content::ShoeKinds()) {
            content::ShoeSteps steps(k);
            const content::GeneratedShoe shoe = steps.Take();
            state.PauseTiming();
            auto add = [&](const Mesh& m) {
                meshes += static_cast<double>(m.positions.capacity() * sizeof(Vec3) +
                                              m.normals.capacity() * sizeof(Vec3) +
                                              m.uvs.capacity() * sizeof(Vec2));
                for (const auto& s : m.submeshes)
                    meshes += static_cast<double>(s.capacity() * sizeof(std::uint32_t));
                if (m.bvhCache) bvhs += static_cast<double>(m.bvhCache->bytes());
                for (const auto& t : m.texelMapCache)
                    maps += static_cast<double>(t->bytes());
            };
            for (const auto& p : shoe.parts) {
                add(*p.mesh);
                paths += static_cast<double>((p.path.points.capacity() + p.path.normals.capacity()) *
                                             sizeof(Vec3));
            }
            for (const auto& f : shoe.fixed)
                add(*f.mesh);
            if (shoe.maskTemplate)
                masks += static_cast<double>(shoe.maskTemplate->capacity() * sizeof(std::uint64_t));
            ++shoes;
            state.ResumeTiming();
        }
    }
    const double kib = 1024.0 * std::max(shoes, 1.0);
    state.counters["meshes_KiB"] = meshes / kib;
    state.counters["paths_KiB"] = paths / kib;
    state.counters["hierarchies_KiB"] = bvhs / kib;
    state.counters["texel_maps_KiB"] = maps / kib;
    state.counters["mask_KiB"] = masks / kib;
    state.counters["shoe_KiB"] = (meshes + paths + bvhs + maps + masks) / kib;
    state.counters["level_copy_texture_KiB"] =
        static_cast<double>(content::kPaintTextureSize) * content::kPaintTextureSize * 4 / 1024.0;
}
BENCHMARK(BM_PreparedShoeMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The steps the browser's one thread makes a shoe in, every kind's: each step timed alone, as a
// frame gives it a slice of its time. Reported: the worst step of each kind of step and of all,
// against the whole shoe's time (the sum of its steps, as a worker pays it).
void BM_PreparedShoeSteps(benchmark::State& state) {
    std::map<std::string, double> worst;
    double worstAll = 0, total = 0, shoes = 0, steps = 0;
    for (auto _ : state) {
        for (content::ShoeKind k : content::ShoeKinds()) {
            content::ShoeSteps s(k);
            bool done = false;
            while (!done) {
                std::string what = s.next();
                std::replace(what.begin(), what.end(), ' ', '_');
                const auto t0 = std::chrono::steady_clock::now();
                done = s.Step();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                worst[what] = std::max(worst[what], ms);
                worstAll = std::max(worstAll, ms);
                total += ms;
                ++steps;
            }
            benchmark::DoNotOptimize(s.Take());
            ++shoes;
        }
    }
    for (const auto& [what, ms] : worst)
        state.counters["worst_" + what + "_ms"] = ms;
    state.counters["worst_step_ms"] = worstAll;
    state.counters["shoe_ms"] = total / std::max(shoes, 1.0);
    state.counters["steps_a_shoe"] = steps / std::max(shoes, 1.0);
}
BENCHMARK(BM_PreparedShoeSteps)->Iterations(2)->Unit(benchmark::kMillisecond);

void Figure(const bench::Collect& c, const char* what, const char* name, const char* reference,
            double targetSeconds) {
    const auto f = c.seconds.find(name), r = c.seconds.find(reference);
    if (f == c.seconds.end() || r == c.seconds.end() || r->second <= 0) return;
    std::printf("%-40s %9.2f ms = %7.1fx the reference  (target < %g ms: %s)\n", what, f->second * 1e3,
                f->second / r->second, targetSeconds * 1e3, f->second < targetSeconds ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    Figure(reporter, "generate all 27 shoes (cold)", "BM_GenerateAllShoes", "BM_CopyAllShoesVertexData", 1.0);
    Figure(reporter, "place the first level copy (cold)", "BM_PlaceLevelCopy/cold:1", "BM_PaintTextureMemcpy",
           0.005);
    Figure(reporter, "place a later level copy (warm)", "BM_PlaceLevelCopy/cold:0", "BM_PaintTextureMemcpy",
           0.005);
    Figure(reporter, "colour aid: the parts' spots in the picture", "BM_PartAnchors",
           "BM_PlaceLevelCopy/cold:0", 0.005);
    benchmark::Shutdown();
    return 0;
}
