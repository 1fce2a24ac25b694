// Engine overhead: a frame of 1,000 live behaviours that do nothing, against a plain loop of
// the same virtual calls (the least any frame loop can do).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

struct Idle : MonoBehaviour {};

void BM_FrameOf1000IdleBehaviours(benchmark::State& state) {
    Log::SetStderr(false);
    World world;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("idle")->AddComponent<Idle>();
    world.Frame(1.f / 60);
    for (auto _ : state)
        world.Frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000IdleBehaviours);

// Reference: three virtual calls on 1,000 objects, nothing else.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
};

void BM_Reference1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& o : objects) {
            Plain* p = o.get();
            benchmark::DoNotOptimize(p);
            p->Update();
        }
        for (auto& o : objects) {
            Plain* p = o.get();
            benchmark::DoNotOptimize(p);
            p->LateUpdate();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Reference1000VirtualCalls);

} // namespace

BENCHMARK_MAIN();
