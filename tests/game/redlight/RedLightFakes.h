/*
 * Lets tests drive the player loop, stages, gates, movement and light by hand. The accessors hand
 * out public event members, so a test raises an event directly and the subscribed code reacts,
 * while state is set through plain fields. The fakes do not know one another, so a test must keep
 * them consistent itself. Those for gates and movement create real game objects in the engine they
 * are given and keep plain pointers to them, so that engine has to outlive their use.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/frame/StageConfig.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/GateDefinition.h"
#include "game/run/GateView.h"
#include "game/run/MovementView.h"

namespace test {

// Nothing ticks on its own: a subscriber runs only when the test raises `update`, `late` or
// `fixed`.
class FakePlayerLoop : public game::IPlayerLoop {
public:
    engine::Subscribable<>& OnUpdateTick() override { return update; }
    engine::Subscribable<>& OnLateTick() override { return late; }
    engine::Subscribable<>& OnFixedTick() override { return fixed; }
    engine::Event<> update, late, fixed;
};

/// Keeps every reported progress and every finish; spawns raise the event like the real conductor.
class FakeStages : public game::IStagesService {
public:
    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawned() override { return spawned; }
    engine::Subscribable<int>& OnStageStarted() override { return started; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return progressChanged; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return finished; }
    engine::Subscribable<int>& OnStageSkipped() override { return skipped; }
    const game::StageConfig& CurrentStage() const override { return stage; }
    int CurrentStageId() const override { return id; }
    bool IsStagePlaying() const override { return playing; }
    bool IsStageFinished() const override { return isFinished; }
    void UpdateProgress(float value) override {
        // Recorded before the event goes out, so a subscriber that looks at `progress` already
        // finds the new value.
        progress.push_back(value);
        progressChanged.Raise(value);
    }
    void SpawnCurrentStage() override {
        // Both flags are cleared before the event, so subscribers see a stage that is neither
        // playing nor finished. The zero progress follows the spawn event and adds one 0 to
        // `progress` for each spawn.
        playing = false;
        isFinished = false;
        spawned.Raise(id, stage);
        UpdateProgress(0.0f);
    }
    // Leaves `isFinished` as it is, so a finished stage has to be spawned again before another
    // finish is recorded.
    void StartCurrentStage() override {
        playing = true;
        started.Raise(id);
    }
    // Changes nothing and raises nothing; a test that needs a skip raises `skipped` itself.
    void SkipCurrentStage() override {}
    void FinishStageSuccess(float) override { Finish(true); }
    void FinishStageFailure(float) override { Finish(false); }

    // Only the first finish after a spawn counts: a success followed by a failure leaves a single
    // true in `results`. The flag is set before the event, so a subscriber that finishes the stage
    // again from its handler is ignored. `playing` is not touched.
    void Finish(bool success) {
        if (isFinished)
            return;
        isFinished = true;
        results.push_back(success);
        finished.Raise(id, success);
    }

    game::StageConfig stage;
    int id = 0;
    bool playing = false;
    bool isFinished = false;
    std::vector<float> progress;
    std::vector<bool> results;
    engine::Event<int, const game::StageConfig&> spawned;
    engine::Event<int> started;
    engine::Event<float> progressChanged;
    engine::Event<int, bool> finished;
    engine::Event<int> skipped;
};

/// Gate rows of two at the given z on both tracks; the rival's rows mirror the player's.
class FakeGates : public game::IGateService {
public:
    FakeGates(engine::Engine& engine, const std::vector<float>& rowZs,
              const std::vector<float>& oppositeRowZs = {}) {
        // Each z adds two neighbouring entries, so row r holds the indices 2r and 2r + 1. For rows
        // at 10 and 20, `gates[2]` is the one at x -1.5, z 20.
        for (float z : rowZs)
            for (float x : {-1.5f, 1.5f})
                gates.push_back(Make(engine, {x, 0.0f, z}));
        // The x order is reversed here, so the first gate of a rival's row stands at 1.5.
        for (float z : oppositeRowZs)
            for (float x : {1.5f, -1.5f})
                opposite.push_back(Make(engine, {x, 0.0f, z}));
    }
    static game::GateView* Make(engine::Engine& engine, const engine::Vec3& position) {
        engine::GameObject& object = engine.GetScenes().CreateGameObject("Gate");
        object.GetTransform().SetPosition(position);
        return &object.AddComponent<game::GateView>();
    }
    /// Shows gate `i` of the rival's track with `def`.
    void ShowOpposite(std::size_t i, const game::GateDefinition& def) {
        opposite[i]->GetGameObject().SetActive(true);
        opposite[i]->gateDef = def;
    }
    // The gate stays in the list, and `Closest` does not look at whether a gate is active, so a
    // hidden one can still be returned.
    void HideOpposite(std::size_t i) { opposite[i]->GetGameObject().SetActive(false); }

    engine::Subscribable<const game::GateDefinition&>& OnGateTriggered() override { return triggered; }
    engine::Subscribable<>& OnSetupGates() override { return setup; }
    const std::vector<game::GateView*>& Gates() const override { return gates; }
    const std::vector<game::GateView*>& OppositeGates() const override { return opposite; }
    game::GateView* GetGate(const engine::Vec3& position) override { return Closest(gates, position); }
    game::GateView* GetOppositeGate(const engine::Vec3& position) override {
        return Closest(opposite, position);
    }

    // Compares distance along z only, so x and y of the position do not matter. On a tie the
    // earlier entry wins: both gates of a row are equally far, so the first of the pair is
    // returned, and at z 15 between rows listed as 10 and 20 it is the row at 10. An empty list
    // gives null.
    static game::GateView* Closest(const std::vector<game::GateView*>& list, const engine::Vec3& position) {
        game::GateView* best = nullptr;
        float bestDistance = 0.0f;
        for (game::GateView* gate : list) {
            const float d = std::abs(gate->GetTransform().Position().z - position.z);
            // The null test lets the first gate in, since no distance is below the initial 0.
            if (best == nullptr || d < bestDistance) {
                best = gate;
                bestDistance = d;
            }
        }
        return best;
    }

    std::vector<game::GateView*> gates;
    std::vector<game::GateView*> opposite;
    engine::Event<const game::GateDefinition&> triggered;
    engine::Event<> setup;
};

class FakeMovement : public game::IMovementService {
public:
    explicit FakeMovement(engine::Engine& engine) {
        mover = &engine.GetScenes().CreateGameObject("Mover").AddComponent<game::MovementView>();
    }
    engine::Subscribable<>& OnReset() override { return reset; }
    engine::Subscribable<>& OnReachedEnd() override { return reachedEnd; }
    engine::Vec3 EndPosition() const override { return end; }
    game::MovementView* Movement() const override { return mover; }

    // Places the mover at once, with x and y at zero, and raises no event, not even when z reaches
    // `end`.
    void MoveTo(float z) { mover->GetTransform().SetPosition({0.0f, 0.0f, z}); }

    game::MovementView* mover = nullptr;
    engine::Vec3 end{0.0f, 0.0f, 100.0f};
    engine::Event<> reset;
    engine::Event<> reachedEnd;
};

/// A light whose events and red phase the test drives by hand.
class FakeLight : public game::ILightService {
public:
    engine::Subscribable<>& OnTriggerRedLight() override { return trigger; }
    engine::Subscribable<>& OnEndRedLight() override { return end; }
    engine::Subscribable<>& OnStartBlinking() override { return blinking; }
    engine::Subscribable<float>& OnBlinkLight() override { return blink; }
    // Independent of the events: raising `trigger` leaves this false until the test sets `red`, so
    // the moment between the two can be tested.
    bool isRedLight() const override { return red; }
    // Registered views are dropped, so the fake never changes them.
    void Register(game::LightView&) override {}
    void Register(game::LightTextView&) override {}

    bool red = false;
    engine::Event<> trigger, end, blinking;
    engine::Event<float> blink;
};

}  // namespace test
