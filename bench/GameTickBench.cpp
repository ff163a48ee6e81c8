#include <chrono>
#include <memory>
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

// Frames played between measured ones at most, before the game is given up as stuck.
constexpr long long kSearchFrames = 60LL * 60 * 5;

/// The game mid-run with both crowds held at `living` members out of pools of `pool`: every frame where
/// both crowds have exactly that many, both are running (green light, no clash) and a stage is playing is
/// one sample.
class RunningGame {
public:
    RunningGame(int living, int pool) : game(1, pool), _living(living) {
        game.Frame();
        auto& c = *game.container;
        characters = c.Resolve<game::ICharacterService>();
        player = c.Resolve<game::IPlayerService>();
        rival = c.Resolve<game::IEnemyService>();
        light = c.Resolve<game::ILightService>();
        clash = c.Resolve<game::IClashingService>();
        movement = c.Resolve<game::IMovementService>();
    }

    /// Plays unmeasured frames, topping both crowds up where they fell short or cutting them back where a
    /// gate grew them, until the next frame is a sample. False when none comes.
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

    /// One measured frame; kept out of line so an instruction profile can count it alone.
    [[gnu::noinline]] void MeasuredFrame() { game.Frame(); }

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
        if (living == _living)
            return true;
        game::GateDefinition def;
        def.type = living < _living ? game::GateType::Add : game::GateType::Subtract;
        def.value = living < _living ? _living - living : living - _living;
        characters->ModifyCountAndOffset(crowd, def, centre);
        return Living(crowd) == _living;
    }

    int _living;
};

/// The same agents on the same ground in a navigation world of their own, with nothing of the game around
/// them. Each starts where its game member stands and is sent where that member is sent. With the
/// members' own parameters it is the direct walk the game's members do: the floor for what the game's
/// tick can cost. With the navigation library's crowd at its own defaults it is the old yardstick.
class BareWalk {
public:
    BareWalk(RunningGame& running, bool libraryCrowd) : world(Settings(running, libraryCrowd)) {
        world.Build(running.game.engine.GetNav().Mesh().BuildInput());
        engine::Scene& scene = scenes.CreateScene("Bare");
        for (game::CharacterView* member : running.LivingMembers()) {
            engine::GameObject& object = scene.CreateGameObject("agent");
            object.GetTransform().SetPosition(member->GetTransform().Position());
            engine::NavAgent& agent = object.AddComponent<engine::NavAgent>(world);
            const engine::NavAgentParams& own = member->agentCached->Params();
            engine::NavAgentParams params = own;
            if (libraryCrowd) {
                params = engine::NavAgentParams{};
                params.radius = own.radius;
                params.height = own.height;
                params.speed = own.speed;
                params.acceleration = own.acceleration;
            }
            agent.SetParams(params);
            agent.SetStoppingDistance(member->agentCached->StoppingDistance());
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
    static engine::NavCrowdSettings Settings(RunningGame& running, bool libraryCrowd) {
        engine::NavCrowdSettings settings = running.game.engine.GetNav().CrowdSettings();
        settings.libraryAvoidance = libraryCrowd;
        return settings;
    }
};

// The library's crowd holds this many agents by default; past it the old yardstick is not taken.
constexpr int kLibraryCrowdAgents = 512;

Clock::duration Timed(BareWalk& bare) {
    const auto start = Clock::now();
    bare.Update();
    return Clock::now() - start;
}

double Micros(Clock::duration total, double n) {
    return std::chrono::duration<double, std::micro>(total).count() / n;
}

// One iteration: one whole frame of the game (input, bot, every service's tick, tweens, both crowds'
// navigation, late tick, the null renderer) with `living` members on each side out of pools of `pool`,
// then one step of the same agents walking directly on their own (the floor) and, where it holds them,
// one step of the navigation library's crowd at its defaults (the old yardstick). The reported time is
// the game's frame; the counters set them side by side.
void BM_GameTick(benchmark::State& state) {
    const int living = static_cast<int>(state.range(0));
    const int pool = static_cast<int>(state.range(1));
    RunningGame running(living, pool);
    if (!running.ReachSample()) {
        state.SkipWithError("the game never reached a running stage with both crowds at the size");
        return;
    }
    BareWalk direct(running, false);
    std::unique_ptr<BareWalk> library;
    if (2 * living <= kLibraryCrowdAgents)
        library = std::make_unique<BareWalk>(running, true);
    Clock::duration gameTime{};
    Clock::duration directTime{};
    Clock::duration libraryTime{};
    long long measured = 0;
    for (auto _ : state) {
        if (!running.ReachSample()) {
            state.SkipWithError("the game stopped offering frames with both crowds at the size running");
            return;
        }
        const auto start = Clock::now();
        running.MeasuredFrame();
        const auto end = Clock::now();
        const std::vector<game::CharacterView*> members = running.LivingMembers();
        direct.FollowTheGame(members);
        if (library)
            library->FollowTheGame(members);
        // Alternated, so neither walk always runs with the other's data fresh in the cache.
        if (measured % 2 == 0 || !library) {
            directTime += Timed(direct);
            if (library)
                libraryTime += Timed(*library);
        } else {
            libraryTime += Timed(*library);
            directTime += Timed(direct);
        }
        gameTime += end - start;
        ++measured;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double n = static_cast<double>(measured);
    const double gameUs = Micros(gameTime, n);
    const double directUs = Micros(directTime, n);
    const double agents = static_cast<double>(direct.agents.size());
    state.counters["gameTick_us"] = gameUs;
    state.counters["directWalk_us"] = directUs;
    state.counters["overDirect"] = directUs > 0.0 ? gameUs / directUs : 0.0;
    if (library) {
        const double libraryUs = Micros(libraryTime, n);
        state.counters["libraryCrowd_us"] = libraryUs;
        state.counters["overLibraryCrowd"] = libraryUs > 0.0 ? gameUs / libraryUs : 0.0;
    }
    state.counters["tickPerMember_us"] = agents > 0.0 ? gameUs / agents : 0.0;
    state.counters["agents"] = agents;
    state.counters["stages"] = running.game.finished;
}
// {living members per crowd, pool per crowd}: the crowd sizes in a pool of 800, then the game's own pool.
BENCHMARK(BM_GameTick)
    ->ArgNames({"living", "pool"})
    ->Args({50, 800})
    ->Args({100, 800})
    ->Args({200, 800})
    ->Args({400, 800})
    ->Args({800, 800})
    ->Args({100, 200})
    ->Args({200, 200})
    ->UseManualTime()
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
