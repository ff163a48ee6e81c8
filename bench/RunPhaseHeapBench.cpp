#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/shared/CrowdMap.h"
// Libraries (the store, the mixer, the font code) allocate through malloc, not operator new.
#define HEAP_COUNT_EVERY_ALLOCATOR
#include "tests/support/HeapCount.h"

namespace {

using Clock = std::chrono::steady_clock;

// A stage lasts about a minute; frames played between measured ones at most before giving up.
constexpr long long kSearchFrames = 60LL * 60 * 5;

// Running: green light (warning included), no clash. Stage: every frame of a stage being played, the
// light's changes, the clash's start and the result's frame included.
enum class Phase { Running, RedLight, Clash, Stage };

/// The game after one whole stage, so that the first stage's one-off work is behind it; measured frames
/// are the frames of one phase, the frames between them are played uncounted.
class PhasedGame {
public:
    PhasedGame() {
        game.Frame();
        auto& c = *game.container;
        characters = c.Resolve<game::ICharacterService>();
        player = c.Resolve<game::IPlayerService>();
        light = c.Resolve<game::ILightService>();
        clash = c.Resolve<game::IClashingService>();
        game.PlayStage(kSearchFrames);
    }

    bool In(Phase phase) const {
        if (!game.stages || !game.stages->IsStagePlaying() || game.stages->IsStageFinished())
            return false;
        switch (phase) {
            case Phase::Running:
                return !light->isRedLight() && !clash->isClashing() &&
                       characters->GetLivingCount(player->Characters()) > 0;
            case Phase::RedLight:
                return light->isRedLight();
            case Phase::Clash:
                return clash->isClashing();
            case Phase::Stage:
                return true;
        }
        return false;
    }

    /// Plays uncounted frames until the next frame is one of `phase`; false when none comes.
    bool Reach(Phase phase) {
        for (long long i = 0; i < kSearchFrames; ++i) {
            if (In(phase))
                return true;
            if (!game.Frame())
                return false;
        }
        return false;
    }

    bench::HeadlessGame game;
    game::ICharacterService* characters = nullptr;
    game::IPlayerService* player = nullptr;
    game::ILightService* light = nullptr;
    game::IClashingService* clash = nullptr;
};

// One iteration: one whole frame of the game that begins in the phase, its heap allocations counted by
// the replaced allocation functions (malloc, calloc, realloc, the aligned forms and, through them, every
// operator new). The frame that ends a phase (the light's change, the clash's result) is counted in it:
// that is where one-off work shows. allocsPerFrame is the mean, worstFrame the most any one frame made;
// the time is the frame's, counting included.
void BM_HeapAllocationsPerFrame(benchmark::State& state, Phase phase) {
    PhasedGame running;
    test::heap::ResetCount();
    long long frames = 0;
    long long worst = 0;
    for (auto _ : state) {
        if (!running.Reach(phase)) {
            state.SkipWithError("the game stopped offering frames of the phase");
            return;
        }
        const long long before = test::heap::Counted();
        const auto start = Clock::now();
        test::heap::counting = true;
        running.game.Frame();
        test::heap::counting = false;
        const auto end = Clock::now();
        worst = std::max(worst, test::heap::Counted() - before);
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double allocations = static_cast<double>(test::heap::Counted());
    state.counters["allocsPerFrame"] = frames > 0 ? allocations / static_cast<double>(frames) : 0.0;
    state.counters["allocs"] = allocations;
    state.counters["worstFrame"] = static_cast<double>(worst);
    state.counters["frames"] = static_cast<double>(frames);
    // Where they came from, for whoever sets out to remove them.
    if (allocations > 0 && std::getenv("HEAP_STACKS") != nullptr)
        std::fprintf(stderr, "%s", test::heap::Stacks(12, 14).c_str());
}
BENCHMARK_CAPTURE(BM_HeapAllocationsPerFrame, running, Phase::Running)
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeapAllocationsPerFrame, redLight, Phase::RedLight)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeapAllocationsPerFrame, clash, Phase::Clash)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeapAllocationsPerFrame, wholeStage, Phase::Stage)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
