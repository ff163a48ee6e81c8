/*
 * Times a crowd map at 100 and 200 members: walking it while changing each entry, finding each
 * member by its key, and building it from empty. The first two make their map before the timed
 * loop, so only the walk or the lookups count, while the last makes a new map in each iteration.
 * Items are members, so rates compare across sizes.
 */
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/shared/CrowdMap.h"

namespace {

// Two crowds of 100 are the most the game shows; the walk runs every tick, lookups on every shot.
std::vector<std::max_align_t> g_storage(1024);

// The result serves only as a distinct key with no character behind it, so nothing here may read
// through it. The index must stay below 1024.
game::CharacterView* Member(std::size_t i) {
    return reinterpret_cast<game::CharacterView*>(&g_storage[i]);
}

game::CrowdMap MakeCrowd(std::size_t count) {
    game::CrowdMap crowd;
    crowd.Reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        crowd.Insert(Member(i), game::CharacterData{});
    return crowd;
}

void BM_WalkAndMoveEveryMember(benchmark::State& state) {
    game::CrowdMap crowd = MakeCrowd(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto [view, data] : crowd)
            data.offset.x += 0.5f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkAndMoveEveryMember)->Arg(100)->Arg(200);

void BM_FindEveryMember(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const game::CrowdMap crowd = MakeCrowd(count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(crowd.Find(Member(i)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindEveryMember)->Arg(100)->Arg(200);

void BM_BuildCrowd(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeCrowd(static_cast<std::size_t>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildCrowd)->Arg(100)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
