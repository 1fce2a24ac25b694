// The game's sounds: making all of them at start-up, and the mixer's cost per second of audio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "content/assembly/GameSounds.h"
#include "platform/audio/Mixer.h"

namespace {

// Every sound of the game, made as at start-up.
void BM_MakeGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto sounds = content::GameSounds::Make();
        benchmark::DoNotOptimize(sounds);
    }
}
BENCHMARK(BM_MakeGameSounds)->Unit(benchmark::kMillisecond);

// One second of 48 kHz stereo mixed in the device's 512-frame blocks, with N voices playing at
// once (the spray loop and a handful of one-shots is the game's busy moment).
void BM_MixOneSecond(benchmark::State& state) {
    const content::GameSounds& s = content::GameSounds::Get();
    std::vector<std::int16_t> block(512 * 2);
    for (auto _ : state) {
        engine::Mixer m;
        for (int v = 0; v < state.range(0); ++v)
            m.Play(v == 0 ? *s.sprayLoop : *s.fanfare,
                   {.volume = 0.5f, .pitch = 1.f + 0.01f * v, .loop = true});
        for (int done = 0; done < engine::Mixer::kSampleRate; done += 512)
            m.Render(block.data(), 512);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["share_of_real_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The reference: copying one second of stereo audio, the least any output path does.
void BM_CopyOneSecond(benchmark::State& state) {
    std::vector<std::int16_t> from(engine::Mixer::kSampleRate * 2, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::int16_t));
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyOneSecond)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
