// Reading the authored installer list with every record it names, and checking their asset ids and
// field limits: what start-up spends before the game scene is composed.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "game/frame/Game.h"

namespace {

void BM_PrepareAuthoredContent(benchmark::State& state) {
    engine::Engine engine;
    content::RegisterAll(engine);
    for (auto _ : state) {
        game::Game game(engine, CROWDLIGHT_CONTENT_DIR);
        const bool prepared = game.Prepare();
        benchmark::DoNotOptimize(prepared);
        if (!prepared) {
            state.SkipWithError("the authored content did not load");
            break;
        }
    }
}
BENCHMARK(BM_PrepareAuthoredContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
