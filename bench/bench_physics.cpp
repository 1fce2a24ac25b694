// Ray tests against a ~20,000-triangle mesh collider (a lumpy sphere, moved and turned), through
// the physics API, against testing every triangle of the mesh. Rays come from all around,
// aimed near the mesh, so some graze past it. The medians of repeated runs are compared after
// the run, with the targets.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/geometry/Bvh.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/World.h"
#include "support/TestMeshes.h"

using namespace engine;

namespace {

// Both benchmarks share one scene, so they fire the same 1024 rays in the same order at the same
// deformed mesh.
struct Scene {
    World world;
    MeshPtr mesh = smtest::MakeUvSphere(100, 100);
    GameObject* shoe = nullptr;
    std::vector<Ray> rays;

    Scene() {
        Log::SetStderr(false);
        // The factor stays between 0.85 and 1.15, so each point only slides along its line from
        // the mesh's origin. The shape must be final before the collider and the BVH are made from
        // it.
        for (auto& p : mesh->positions)
            p *= 1.f + 0.15f * std::sin(5 * p.x) * std::cos(3 * p.z);
        shoe = GameObject::Create("shoe");
        shoe->transform()->SetPosition({0.5f, 1, -2});
        shoe->transform()->SetRotation(AngleAxis(35, {0, 1, 1}));
        shoe->AddComponent<MeshFilter>()->mesh = mesh;
        shoe->AddComponent<MeshCollider>();
        // A fixed seed repeats the same rays from run to run, which keeps timings comparable.
        std::mt19937 rng(5);
        std::normal_distribution<float> n;
        const Vec3 centre = shoe->transform()->position();
        // The count must stay a power of two, equal to the index mask 1023 plus one.
        for (int i = 0; i < 1024; ++i) {
            // Normalising three normal samples gives an even spread of directions, so origins lie
            // 4 units from the centre on every side.
            const Vec3 from = centre + glm::normalize(Vec3(n(rng), n(rng), n(rng))) * 4.f;
            const Vec3 to = centre + Vec3(n(rng), n(rng), n(rng)) * 0.5f;
            rays.push_back({from, glm::normalize(to - from)});
        }
    }
};

// Built on the first call, which each benchmark makes before its timed loop.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_RaycastMeshCollider(benchmark::State& state) {
    Scene& s = TheScene();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The mask wraps the index, so iteration 1024 fires ray 0 again. A hit adds 1, a miss 0.
        hits += Physics::Raycast(s.rays[i++ & 1023], hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// The repetition count becomes part of the reported name, and main looks up "repeats:7", so change
// both together.
BENCHMARK(BM_RaycastMeshCollider)->Unit(benchmark::kNanosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same rays in the mesh's own space, every triangle tested.
void BM_RaycastEveryTriangle(benchmark::State& state) {
    Scene& s = TheScene();
    const auto bvh = GetBvh(*s.mesh);
    // Taken once outside the timing, which holds because the shoe never moves during the run.
    const Mat4 toLocal = s.shoe->transform()->worldToLocalMatrix();
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = s.rays[i++ & 1023];
        BvhHit hit;
        // With w = 1 the origin is translated too; with w = 0 the direction is only turned and
        // scaled.
        const Vec3 o = Vec3(toLocal * Vec4(r.origin, 1)), d = Vec3(toLocal * Vec4(r.direction, 0));
        benchmark::DoNotOptimize(bvh->RaycastBruteForce(o, d, 1e30f, hit));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastEveryTriangle)->Unit(benchmark::kNanosecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Collect reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto fast = reporter.seconds.find("BM_RaycastMeshCollider/repeats:7_median");
    const auto slow = reporter.seconds.find("BM_RaycastEveryTriangle/repeats:7_median");
    // A filtered run may lack either median; the comparison is then skipped.
    if (fast != reporter.seconds.end() && slow != reporter.seconds.end()) {
        const double us = fast->second * 1e6;
        std::printf("\n%-52s %10.3f us (target < 2 us: %s)\n", "ray test, 20,000 triangles, median", us,
                    us < 2 ? "met" : "NOT MET");
        bench::Ratio(reporter, "ray test: every triangle / physics API", slow->first.c_str(),
                     fast->first.c_str(), 50);
    }
    benchmark::Shutdown();
    // A missed target is only printed and doesn't change the exit status.
    return 0;
}
