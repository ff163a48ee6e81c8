#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/run/MovementView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr int kLiving = 100;
// Frames played between measured ones at most, before the game is given up as stuck.
constexpr long long kSearchFrames = 60LL * 60 * 5;

/// The game mid-run with both crowds held at 100 living members: every frame where both crowds have
/// exactly that many, both are running (green light, no clash) and a stage is playing is one sample.
class RunningGame {
public:
    RunningGame() {
        game.Frame();
        auto& c = *game.container;
        characters = c.Resolve<game::ICharacterService>();
        player = c.Resolve<game::IPlayerService>();
        rival = c.Resolve<game::IEnemyService>();
        light = c.Resolve<game::ILightService>();
        clash = c.Resolve<game::IClashingService>();
        movement = c.Resolve<game::IMovementService>();
    }

    /// Plays unmeasured frames, topping both crowds up to 100 where they fell short or cutting them
    /// back where a gate grew them, until the next frame is a sample. False when none comes.
    bool ReachSample() {
        for (long long i = 0; i < kSearchFrames; ++i) {
            if (Running() && Hold(player->Characters(), PlayerCentre()) &&
                Hold(rival->Characters(), RivalCentre()))
                return true;
            if (!game.Frame())
                return false;
        }
        return false;
    }

    bool Running() const {
        return game.stages && game.stages->IsStagePlaying() && !game.stages->IsStageFinished() &&
               !light->isRedLight() && !clash->isClashing() &&
               characters->GetLivingCount(player->Characters()) > 0 &&
               characters->GetLivingCount(rival->Characters()) > 0;
    }

    int Living(const game::CrowdMap& crowd) const { return characters->GetLivingCount(crowd); }

    /// The living members of both crowds, player's first, in map order.
    std::vector<game::CharacterView*> LivingMembers() const {
        std::vector<game::CharacterView*> members;
        for (const game::CrowdMap* crowd : {&player->Characters(), &rival->Characters()})
            for (game::CharacterView* member : crowd->Views())
                if (member->IsLiving())
                    members.push_back(member);
        return members;
    }

    bench::HeadlessGame game;
    game::ICharacterService* characters = nullptr;
    game::IPlayerService* player = nullptr;
    game::IEnemyService* rival = nullptr;
    game::ILightService* light = nullptr;
    game::IClashingService* clash = nullptr;
    game::IMovementService* movement = nullptr;

private:
    Vec3 PlayerCentre() const { return movement->Movement()->transformCached->Position(); }
    Vec3 RivalCentre() const {
        for (game::CharacterView* member : rival->Characters().Views())
            if (member->IsLiving())
                return member->GetTransform().Position();
        return Vec3(0.0f);
    }
    // Through the crowds' own gate arithmetic, so pools, deaths and formation stay as play leaves them.
    bool Hold(const game::CrowdMap& crowd, const Vec3& centre) {
        const int living = Living(crowd);
        if (living == kLiving)
            return true;
        game::GateDefinition def;
        def.type = living < kLiving ? game::GateType::Add : game::GateType::Subtract;
        def.value = living < kLiving ? kLiving - living : living - kLiving;
        characters->ModifyCountAndOffset(crowd, def, centre);
        return Living(crowd) == kLiving;
    }
};

/// The same agents on the same ground, stepped by a crowd of its own at the navigation library's defaults:
/// its own avoidance presets (or the engine's, for the old yardstick), separation, collision query and
/// path optimisation as the library's samples set them, and the members' radius as authored. Each agent
/// starts where its game member stands and is sent where that member is sent; no game code runs in its
/// step.
class BareCrowd {
public:
    BareCrowd(RunningGame& running, bool libraryAvoidance) : world(Settings(libraryAvoidance)) {
        world.Build(running.game.engine.GetNav().Mesh().BuildInput());
        engine::Scene& scene = scenes.CreateScene("Bare");
        for (game::CharacterView* member : running.LivingMembers()) {
            engine::GameObject& object = scene.CreateGameObject("agent");
            object.GetTransform().SetPosition(member->GetTransform().Position());
            engine::NavAgent& agent = object.AddComponent<engine::NavAgent>(world);
            const engine::NavAgentParams& own = member->agentCached->Params();
            engine::NavAgentParams params;
            params.radius = own.radius;
            params.height = own.height;
            params.speed = own.speed;
            params.acceleration = own.acceleration;
            agent.SetParams(params);
            agents.push_back(&agent);
        }
    }
    /// Outside the measured step, like the game's own per-tick destinations.
    void FollowTheGame(const std::vector<game::CharacterView*>& members) {
        for (std::size_t i = 0; i < agents.size() && i < members.size(); ++i)
            if (members[i]->agentCached->HasDestination())
                agents[i]->SetDestination(members[i]->agentCached->Destination());
    }
    void Update() { world.Update(bench::HeadlessGame::kStep); }

    engine::NavWorld world;
    engine::SceneManager scenes;
    std::vector<engine::NavAgent*> agents;

private:
    static engine::NavCrowdSettings Settings(bool libraryAvoidance) {
        engine::NavCrowdSettings settings;
        settings.libraryAvoidance = libraryAvoidance;
        return settings;
    }
};

Clock::duration Timed(BareCrowd& bare) {
    const auto start = Clock::now();
    bare.Update();
    return Clock::now() - start;
}

double Micros(Clock::duration total, double n) {
    return std::chrono::duration<double, std::micro>(total).count() / n;
}

// One iteration: one whole frame of the game (input, bot, every service's tick, tweens, both crowds'
// navigation, late tick, the null renderer) with 100 living members on each side, then one step of each
// bare crowd of the same 200 agents: at the library's own defaults (the yardstick) and at the engine's
// avoidance presets (the yardstick this benchmark used before). The reported time is the game's frame;
// the counters set them side by side.
void BM_GameTickNextToBareCrowdUpdate(benchmark::State& state) {
    RunningGame running;
    if (!running.ReachSample()) {
        state.SkipWithError("the game never reached a running stage with both crowds at 100");
        return;
    }
    BareCrowd bare(running, true);
    BareCrowd oldBare(running, false);
    Clock::duration gameTime{};
    Clock::duration bareTime{};
    Clock::duration oldBareTime{};
    long long measured = 0;
    for (auto _ : state) {
        if (!running.ReachSample()) {
            state.SkipWithError("the game stopped offering frames with both crowds at 100 running");
            return;
        }
        const auto start = Clock::now();
        running.game.Frame();
        const auto end = Clock::now();
        const std::vector<game::CharacterView*> members = running.LivingMembers();
        bare.FollowTheGame(members);
        oldBare.FollowTheGame(members);
        // Alternated, so neither yardstick always runs with the other's data fresh in the cache.
        if (measured % 2 == 0) {
            bareTime += Timed(bare);
            oldBareTime += Timed(oldBare);
        } else {
            oldBareTime += Timed(oldBare);
            bareTime += Timed(bare);
        }
        gameTime += end - start;
        ++measured;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double n = static_cast<double>(measured);
    const double gameUs = Micros(gameTime, n);
    const double bareUs = Micros(bareTime, n);
    const double oldBareUs = Micros(oldBareTime, n);
    const double agents = static_cast<double>(bare.agents.size());
    state.counters["gameTick_us"] = gameUs;
    state.counters["bareUpdate_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0.0 ? gameUs / bareUs : 0.0;
    state.counters["oldBareUpdate_us"] = oldBareUs;
    state.counters["oldRatio"] = oldBareUs > 0.0 ? gameUs / oldBareUs : 0.0;
    state.counters["tickPerMember_us"] = agents > 0.0 ? gameUs / agents : 0.0;
    state.counters["agents"] = agents;
    state.counters["stages"] = running.game.finished;
}
BENCHMARK(BM_GameTickNextToBareCrowdUpdate)
    ->UseManualTime()
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
