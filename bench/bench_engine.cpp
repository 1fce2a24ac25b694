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

// Reference: two virtual calls on each of 1,000 objects, nothing else. The objects are of two
// kinds mixed, and each call's body is kept out of line and seen to run, so the compiler can
// neither turn the calls into direct ones nor drop them (an empty body of one known kind was
// inlined away: the loop then measured only its walk over the pointers).
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};

template <int Kind>
struct PlainOf final : Plain {
    [[gnu::noinline]] void Update() override { benchmark::DoNotOptimize(this); }
    [[gnu::noinline]] void LateUpdate() override { benchmark::DoNotOptimize(this); }
};

void BM_Reference1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(i % 3 == 0 ? std::unique_ptr<Plain>(std::make_unique<PlainOf<0>>())
                                     : std::unique_ptr<Plain>(std::make_unique<PlainOf<1>>()));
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
    state.counters["calls"] = 2000;
}
BENCHMARK(BM_Reference1000VirtualCalls);

} // namespace

BENCHMARK_MAIN();
