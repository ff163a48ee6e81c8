/*
 * Times one frame of the player's crowd against the bare navigation step beneath it. PlayerCrowd
 * composes the character and player services over test fakes and drives them by raising the loop's
 * events by hand. BareCrowd then takes its mesh input and agent settings from a composed
 * PlayerCrowd, so one must exist first, and steps plain agents along the same course. Two
 * benchmarks time each side alone, and the last runs both in one loop and reports their ratio.
 */
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/templates/CharacterTemplate.h"
#include "content/templates/CounterTemplate.h"
#include "content/templates/TrackGroundTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/frame/InstallerRegistry.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/MovementView.h"
#include "game/run/PlayerConfig.h"
#include "game/run/TrackNavigation.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/StageConfig.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::Vec3;

// A fixed step, so the simulated time per iteration does not depend on how fast the machine runs.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kRunSpeed = 7.0f;
// At 7 units a second a step covers about 0.117 units, so a leader starts over after roughly 2,830
// steps.
constexpr float kTrackEnd = 330.0f;
constexpr int kMembers = 100;

/// The player's crowd as the game runs it: shipped member template and track ground, 100 living
/// members chasing a mover at running speed.
class PlayerCrowd {
public:
    // The order counts: templates are registered and both records filled in before the installers
    // run, and the services are resolved only once the container is composed. The stage is spawned
    // last, when the services are there to hear of it.
    PlayerCrowd() : movement(engine) {
        content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
        content::CounterTemplate::Register(engine.GetTemplates());
        content::TrackGroundTemplate::Register(engine.GetTemplates());
        characterInstaller->config.initialCount = kMembers;
        characterInstaller->config.spacingMultiplier = 0.12f;
        characterInstaller->config.navigationGround = content::TrackGroundTemplate::kId;
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::ICameraService>(camera);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IGateService>(gates);
        container.BindInstance<game::IClashingService>(clashing);
        container.Install(*characterInstaller);
        container.Install(*playerInstaller);
        container.Compose();
        player = container.Resolve<game::IPlayerService>();
        characters = container.Resolve<game::ICharacterService>();
        stages.SpawnCurrentStage();
        stages.playing = true;
        for (int i = 0; i < 8; ++i)
            engine.Frame(kStep);
        game::GateDefinition grow;
        grow.type = game::GateType::Add;
        grow.value = kMembers;
        gates.triggered.Raise(grow);
    }

    /// Everything the crowd costs in one frame: the mover advances, the crowd's tick sets every living
    /// member's destination, the navigation step moves them, the late tick places the counter.
    void Tick() {
        // The mover goes first and the update event comes before the navigation step, so agents
        // steer for this frame's destinations, not the last one's. Calling these parts directly
        // instead of engine.Frame keeps the rest of the engine's frame out of the figure.
        AdvanceMover();
        loop.update.Raise();
        engine.GetNav().Update(kStep);
        loop.late.Raise();
    }
    void AdvanceMover() {
        engine::Transform& transform = movement.mover->GetTransform();
        Vec3 p = transform.Position();
        // The end is tested before the step is added, so the mover may pass 330 by less than one
        // step, and the next call puts it back at 0. The members are not moved with it and have to
        // chase it back.
        p.z = p.z > kTrackEnd ? 0.0f : p.z + kRunSpeed * kStep;
        transform.SetPosition(p);
    }
    int Living() { return characters->GetLivingCount(player->Characters()); }
    const engine::NavMeshBuildInput& MeshInput() { return engine.GetNav().Mesh().BuildInput(); }
    /// The members' agent settings, to give the bare crowd the same agents.
    engine::NavAgentParams AgentParams() const {
        // Reads the first member and lets it speak for the whole crowd, so the crowd must not be
        // empty.
        return player->Characters().ViewAt(0)->agentCached->Params();
    }

    // Declared first because movement is constructed from it; it is also destroyed after
    // everything declared below.
    engine::Engine engine;
    test::FakeMovementService movement;
    test::FakeCameraService camera;
    // Finishes are only remembered, so the stage plays on however the crowd fares.
    test::FakeStagesService stages{test::FakeStagesService::Finishing::RecordOnly};
    test::FakePlayerLoop loop;
    test::FakeGateService gates;
    test::FakeClashingService clashing;
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::CharacterConfig>> characterInstaller =
        game::InstallerRegistry::Game().MakeBound<game::CharacterConfig>("CharacterInstaller");
    std::unique_ptr<engine::RecordInstaller<game::PlayerConfig>> playerInstaller =
        game::InstallerRegistry::Game().MakeBound<game::PlayerConfig>("PlayerInstaller");
    // Borrowed from the container, and null until the constructor has composed it.
    game::IPlayerService* player = nullptr;
    game::ICharacterService* characters = nullptr;
};

/// The same number of agents on the same ground with the same settings, and no game code: destinations
/// are set outside the measured step.
class BareCrowd {
public:
    // The mesh is built before any agent joins the world. Agents start on their offsets around the
    // origin, where the leader starts too, so the formation is already in place at the first step.
    BareCrowd(const engine::NavMeshBuildInput& input, const engine::NavAgentParams& params) {
        world.Build(input);
        engine::Scene& scene = scenes.CreateScene("Track");
        for (int i = 0; i < kMembers; ++i) {
            engine::GameObject& object = scene.CreateGameObject("member");
            offsets.push_back(Offset(i));
            object.GetTransform().SetPosition(offsets.back());
            engine::NavAgent& agent = object.AddComponent<engine::NavAgent>(world);
            agent.SetParams(params);
            agents.push_back(&agent);
        }
    }
    // Moves the leader by the same step and wrap as the crowd's mover, so both sides run the same
    // course. Each agent keeps its own offset, so agents and offsets must stay in the same order.
    void SetDestinations() {
        leader.z = leader.z > kTrackEnd ? 0.0f : leader.z + kRunSpeed * kStep;
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(leader + offsets[i]);
    }
    void Update() { world.Update(kStep); }

    // Places member i on a sunflower spiral: each turns about 137.5 degrees from the one before,
    // and the square root keeps the density even as the disc grows. Member 0 stands at the centre,
    // member 25 at radius 5 * 0.12 = 0.6 and member 99 at about 1.19.
    static Vec3 Offset(int i) {
        const float angle = static_cast<float>(i) * 2.3999631f;
        const float r = std::sqrt(static_cast<float>(i)) * 0.12f;
        return {std::cos(angle) * r, 0.0f, std::sin(angle) * r};
    }

    // Declared before the scenes, so it outlives the agents that were given a reference to it.
    engine::NavWorld world;
    engine::SceneManager scenes;
    std::vector<engine::NavAgent*> agents;
    std::vector<Vec3> offsets;
    Vec3 leader{0.0f};
};

void BM_PlayerCrowdTick(benchmark::State& state) {
    // Switched off before the crowd is built, so console output from neither the setup nor the
    // ticks gets into the run.
    engine::log::SetConsoleEnabled(false);
    PlayerCrowd crowd;
    for (auto _ : state)
        crowd.Tick();
    // Counted after the loop, so it shows how many members were left at the end of the run.
    state.counters["living"] = crowd.Living();
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_PlayerCrowdTick)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdUpdate(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    // Never ticked here: it only supplies the mesh input and the agent settings.
    PlayerCrowd crowd;
    BareCrowd bare(crowd.MeshInput(), crowd.AgentParams());
    for (auto _ : state) {
        // The timer stops while destinations are set, which leaves only the world's update in the
        // figure.
        state.PauseTiming();
        bare.SetDestinations();
        state.ResumeTiming();
        bare.Update();
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_BareCrowdUpdate)->Unit(benchmark::kMicrosecond);

// Both side by side in one loop, so the ratio compares the same machine state: how much the game's tick
// costs over the navigation step it cannot avoid.
void BM_PlayerCrowdTickOverBareCrowdUpdate(benchmark::State& state) {
    engine::log::SetConsoleEnabled(false);
    PlayerCrowd crowd;
    BareCrowd bare(crowd.MeshInput(), crowd.AgentParams());
    using Clock = std::chrono::steady_clock;
    // Sums over all iterations; each is divided by the iteration count after the loop to give a
    // mean.
    Clock::duration game{};
    Clock::duration navigation{};
    for (auto _ : state) {
        const auto start = Clock::now();
        crowd.Tick();
        const auto between = Clock::now();
        // Falls between the two timed stretches, so it counts towards neither. The framework's own
        // time for this benchmark still covers the whole loop body, so the counters are the
        // figures to read.
        bare.SetDestinations();
        const auto bareStart = Clock::now();
        bare.Update();
        const auto end = Clock::now();
        game += between - start;
        navigation += end - bareStart;
    }
    const double n = static_cast<double>(state.iterations());
    const double gameUs = std::chrono::duration<double, std::micro>(game).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(navigation).count() / n;
    state.counters["playerTick_us"] = gameUs;
    state.counters["bareUpdate_us"] = bareUs;
    // Means of 300 and 200 microseconds would give 1.5, that is, half as much again as bare
    // navigation. A zero bare time reports 0 instead of dividing by it.
    state.counters["ratio"] = bareUs > 0.0 ? gameUs / bareUs : 0.0;
    state.counters["living"] = crowd.Living();
}
BENCHMARK(BM_PlayerCrowdTickOverBareCrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
