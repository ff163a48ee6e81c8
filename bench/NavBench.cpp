#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kRunSpeed = 5.0f;
constexpr float kTrackLength = 300.0f;
constexpr float kGoldenAngle = 2.3999631f;

// A crowd in its sunflower formation chasing a leader down a track-sized strip of ground.
class CrowdRun {
public:
    /// `steering` and `lean` pick how the members walk: a crowd at the engine's defaults, a crowd tuned
    /// for a formation (no avoidance or separation, short neighbour reach), or direct walkers.
    CrowdRun(int count, engine::NavSteering steering = engine::NavSteering::Crowd, bool lean = false)
        : _world(Settings(lean)) {
        engine::NavMeshBuildInput input;
        input.walkables = {engine::NavBox{Vec3(-5.0f, -0.1f, -5.0f), Vec3(5.0f, 0.0f, kTrackLength)}};
        input.agentRadius = 0.2f;
        _world.Build(input);
        engine::Scene& scene = _scenes.CreateScene("Track");
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = scene.CreateGameObject("member");
            _offsets.push_back(Offset(i));
            object.GetTransform().SetPosition(_offsets.back());
            engine::NavAgent& agent = object.AddComponent<engine::NavAgent>(_world);
            engine::NavAgentParams params = agent.Params();
            params.radius = 0.2f;
            params.speed = kRunSpeed * 1.2f;
            params.steering = steering;
            if (lean) {
                params.avoidance = engine::NavAvoidanceQuality::None;
                params.separationWeight = 0.0f;
                params.collisionQueryRange = 0.5f;
                params.pathOptimizationRange = 0.5f;
            }
            agent.SetParams(params);
            _agents.push_back(&agent);
        }
    }

    void SetDestinations() {
        _leader.z += kRunSpeed * kStep;
        for (size_t i = 0; i < _agents.size(); ++i) {
            _agents[i]->SetDestination(_leader + _offsets[i]);
        }
    }
    void Update() { _world.Update(kStep); }
    double PathRequests() const { return static_cast<double>(_world.PathRequestCount()); }
    bool NearTheEnd() const { return _leader.z > kTrackLength - 20.0f; }
    void Restart() {
        _leader = Vec3(0.0f);
        for (size_t i = 0; i < _agents.size(); ++i) {
            _agents[i]->Warp(_offsets[i]);
        }
        SetDestinations();
        Update();
    }

private:
    static engine::NavCrowdSettings Settings(bool lean) {
        engine::NavCrowdSettings settings;
        // The neighbour grid sized to the members, as the game sizes it.
        if (lean)
            settings.maxAgentRadius = 0.2f;
        return settings;
    }
    static Vec3 Offset(int i) {
        const float angle = static_cast<float>(i) * kGoldenAngle;
        const float r = std::sqrt(static_cast<float>(i)) * 0.45f;
        return Vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
    }

    engine::NavWorld _world;
    engine::SceneManager _scenes;
    std::vector<engine::NavAgent*> _agents;
    std::vector<Vec3> _offsets;
    Vec3 _leader{0.0f};
};

// The crowd step alone, with default avoidance.
void BM_CrowdUpdate(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    CrowdRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        if (run.NearTheEnd()) {
            run.Restart();
        }
        run.SetDestinations();
        state.ResumeTiming();
        run.Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Ticks as the game plays them, the run started again before it reaches the track's end.
void PlayTicks(benchmark::State& state, CrowdRun& run) {
    for (auto _ : state) {
        if (run.NearTheEnd()) {
            state.PauseTiming();
            run.Restart();
            state.ResumeTiming();
        }
        run.SetDestinations();
        run.Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What a tick costs the game: every member's destination, then the crowd step.
void BM_DestinationsAndCrowdUpdate(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    CrowdRun run(static_cast<int>(state.range(0)));
    PlayTicks(state, run);
    // Full path requests per tick; near 0 when retargeting stays cheap.
    state.counters["pathRequestsPerTick"] = run.PathRequests() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DestinationsAndCrowdUpdate)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same tick with the crowd tuned for a formation: no avoidance, no separation, a short neighbour reach.
void BM_DestinationsAndLeanCrowdUpdate(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    CrowdRun run(static_cast<int>(state.range(0)), engine::NavSteering::Crowd, true);
    PlayTicks(state, run);
}
BENCHMARK(BM_DestinationsAndLeanCrowdUpdate)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same tick with every member walking straight at its place over the ground.
void BM_DestinationsAndDirectUpdate(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    CrowdRun run(static_cast<int>(state.range(0)), engine::NavSteering::Direct);
    PlayTicks(state, run);
}
BENCHMARK(BM_DestinationsAndDirectUpdate)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
