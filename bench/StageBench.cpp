#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"

namespace {

// Far more than any stage takes; a stage that never ends shows up as this many frames.
constexpr long long kStageFrameLimit = 60LL * 60 * 5;

// Run pinned to one core with repetitions, e.g. `taskset -c 2 bench_StageBench --benchmark_repetitions=5`.
// One iteration is one whole stage as the bot plays it, from the tap on Start (or Continue) to its
// result: steering, gates, light cycles, snipers, the rival and the clash, with both crowds' navigation.
void BM_WholeStageHeadless(benchmark::State& state) {
    bench::HeadlessGame game(static_cast<unsigned long long>(state.range(0)));
    long long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames += game.PlayStage(kStageFrameLimit);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["framesPerStage"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["simulatedFps"] = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["msPerFrame"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    // Simulated seconds per wall second: how many times faster than real time a stage plays.
    const double simulated = static_cast<double>(frames) * bench::HeadlessGame::kStep;
    state.counters["xRealTime"] = seconds > 0.0 ? simulated / seconds : 0.0;
    state.counters["won"] = game.wins;
    state.counters["lost"] = game.losses;
}
BENCHMARK(BM_WholeStageHeadless)->Arg(1)->Iterations(4)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
