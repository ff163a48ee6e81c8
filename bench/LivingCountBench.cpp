#include <cstddef>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace {

// The crowd's size is read several times a tick (the dying check, both counters, the bot, the trace):
// the count the crowd keeps next to a walk of its members, as every read once was.
class Crowd {
public:
    explicit Crowd(int members) {
        for (int i = 0; i < members; ++i) {
            engine::GameObject& object = engine.GetScenes().CreateGameObject("Member");
            auto& member = object.AddComponent<game::CharacterView>();
            object.SetActive(false);
            crowd.Insert(&member, {});
            if (i % 2 == 0)
                crowd.Show(member);
        }
    }

    engine::Engine engine;
    game::CrowdMap crowd;
};

void BM_LivingCountKept(benchmark::State& state) {
    Crowd c(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.crowd.LivingCount());
}
BENCHMARK(BM_LivingCountKept)->Arg(100)->Arg(200);

void BM_LivingCountByWalk(benchmark::State& state) {
    Crowd c(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int living = 0;
        for (const game::CharacterView* member : c.crowd.Views())
            living += member->IsLiving() ? 1 : 0;
        benchmark::DoNotOptimize(living);
    }
}
BENCHMARK(BM_LivingCountByWalk)->Arg(100)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
