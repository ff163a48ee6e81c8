#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kPooled = 400;
constexpr int kActive = 100;
constexpr int kChildren = 4;

// Stands in for a crowd member's behaviours: every per-frame callback does a token of work.
class Ticker : public engine::Component {
public:
    long long ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
};

/// A crowd pool: 400 members, each a root with 4 children and a Ticker on the root and on every
/// child (5 components a member), the last 300 switched off the way a pool parks its spares.
struct Pool {
    Pool() {
        for (int i = 0; i < kPooled; ++i) {
            engine::GameObject& root = scenes.CreateGameObject("Member");
            root.AddComponent<Ticker>();
            for (int c = 0; c < kChildren; ++c)
                root.CreateChild("Part").AddComponent<Ticker>();
            members.push_back(&root);
        }
        scenes.BeginFrame();
        scenes.RunUpdate();
        for (int i = kActive; i < kPooled; ++i)
            members[i]->SetActive(false);
    }

    // One frame's component steps: a fixed step, Update, LateUpdate.
    void Frame() {
        scenes.BeginFrame();
        scenes.RunFixedUpdate();
        scenes.RunUpdate();
        scenes.RunLateUpdate();
    }

    engine::SceneManager scenes;
    std::vector<engine::GameObject*> members;
};

void BM_PooledCrowdFrame(benchmark::State& state) {
    Pool pool;
    for (auto _ : state)
        pool.Frame();
    state.counters["components"] = kPooled * (kChildren + 1);
    state.counters["live"] = kActive * (kChildren + 1);
}
BENCHMARK(BM_PooledCrowdFrame)->Unit(benchmark::kMicrosecond);

// As above, while every frame 10 members are parked and 10 others taken from the pool, as gates and
// clashes do; this also pays for keeping the callback list up to date.
void BM_PooledCrowdFrameWithSwaps(benchmark::State& state) {
    constexpr int kSwaps = 10;
    Pool pool;
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSwaps; ++i) {
            // Member n leaves and member n + kActive comes back, so 100 stay live.
            pool.members[next % kPooled]->SetActive(false);
            pool.members[(next + kActive) % kPooled]->SetActive(true);
            ++next;
        }
        pool.Frame();
    }
    state.counters["swapsPerFrame"] = kSwaps;
}
BENCHMARK(BM_PooledCrowdFrameWithSwaps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
