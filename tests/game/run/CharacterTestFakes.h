/*
 * Hand-driven substitutes for the services around a crowd, plus two small helpers for comparing
 * vectors and building gates. The fakes expose their events and state as public fields, so a test
 * raises an event or sets a flag directly and the subscribed code reacts. Some calls are recorded
 * in vectors for later checks, and others are accepted and ignored.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/frame/StageConfig.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/GateDefinition.h"
#include "game/run/MovementView.h"

// Stand-ins for the collaborators of the crowds that tests drive by hand.
namespace crowdtest {

using engine::Vec3;

// The tolerance applies to each axis on its own, not to the distance between the points. EXPECT is
// used so that one failure reports all the axes that are off and lets the test go on.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Sets only the two fields the count arithmetic needs; the rest of the definition keeps its
// defaults.
inline game::GateDefinition Gate(game::GateType type, int value) {
    game::GateDefinition def;
    def.type = type;
    def.value = value;
    return def;
}

class FakePlayerLoop : public game::IPlayerLoop {
public:
    engine::Subscribable<>& OnUpdateTick() override { return update; }
    engine::Subscribable<>& OnLateTick() override { return late; }
    engine::Subscribable<>& OnFixedTick() override { return fixed; }
    // Nothing ticks by itself: a test raises one of these to run a single step of that kind.
    engine::Event<> update, late, fixed;
};

// A single stage with id 0 that moves between spawned and playing. Success, skipping and progress
// calls are ignored, and none of the methods raises the finished, skipped or progress events, so
// tests raise those themselves.
class FakeStages : public game::IStagesService {
public:
    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawned() override { return spawned; }
    engine::Subscribable<int>& OnStageStarted() override { return started; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return progress; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return finished; }
    engine::Subscribable<int>& OnStageSkipped() override { return skipped; }
    const game::StageConfig& CurrentStage() const override { return stage; }
    int CurrentStageId() const override { return 0; }
    bool IsStagePlaying() const override { return playing; }
    // Simply the opposite of playing, so it is true before the first start as well as after a
    // spawn.
    bool IsStageFinished() const override { return !playing; }
    void UpdateProgress(float) override {}
    void SpawnCurrentStage() override {
        // The flag changes before the event is raised, so a handler that asks about the stage
        // already sees the new state; StartCurrentStage keeps the same order.
        playing = false;
        spawned.Raise(0, stage);
    }
    void StartCurrentStage() override {
        playing = true;
        started.Raise(0);
    }
    void SkipCurrentStage() override {}
    void FinishStageSuccess(float) override {}
    // Asked again every tick while the crowd is gone; a real stage service ignores the repeats.
    void FinishStageFailure(float delay) override { failureDelays.push_back(delay); }

    // Handed out by reference, so a test can edit it before spawning and subscribers receive the
    // edited values.
    game::StageConfig stage;
    bool playing = false;
    // One delay per failure request, in call order; the stage itself keeps playing.
    std::vector<float> failureDelays;
    engine::Event<int, const game::StageConfig&> spawned;
    engine::Event<int> started;
    engine::Event<float> progress;
    engine::Event<int, bool> finished;
    engine::Event<int> skipped;
};

/// A bare mover that tests put where they like.
class FakeMovement : public game::IMovementService {
public:
    // The scene owns the object created here, and this class only keeps a pointer to its
    // component, so the engine must outlive the fake.
    explicit FakeMovement(engine::Engine& engine)
        : mover(&engine.GetScenes().CreateGameObject("Mover").AddComponent<game::MovementView>()) {}
    engine::Subscribable<>& OnReset() override { return reset; }
    engine::Subscribable<>& OnReachedEnd() override { return reachedEnd; }
    Vec3 EndPosition() const override { return {0.0f, 0.0f, 363.0f}; }
    game::MovementView* Movement() const override { return mover; }
    // Writes the transform at once, without a tick or an event.
    void MoveTo(const Vec3& position) { mover->GetTransform().SetPosition(position); }

    game::MovementView* mover;
    engine::Event<> reset, reachedEnd;
};

// Has no view and no state, so code under test must cope with null from both; only the centres it
// sends are kept, in call order.
class FakeCamera : public game::ICameraService {
public:
    game::CameraView* CameraView() const override { return nullptr; }
    const game::CameraStateConfig* CurrentState() const override { return nullptr; }
    void ChangeDistanceMultiplier(float) override {}
    void ChangeOffset(const Vec3&) override {}
    void ChangeCameraState(const std::string&) override {}
    void SetCenter(const Vec3& center) override { centers.push_back(center); }
    std::vector<Vec3> centers;
};

// Has no gates to find, so lookups by position give null; a test acts out a passed gate by raising
// triggered with a definition.
class FakeGates : public game::IGateService {
public:
    engine::Subscribable<const game::GateDefinition&>& OnGateTriggered() override { return triggered; }
    engine::Subscribable<>& OnSetupGates() override { return setup; }
    const std::vector<game::GateView*>& Gates() const override { return none; }
    const std::vector<game::GateView*>& OppositeGates() const override { return none; }
    game::GateView* GetGate(const Vec3&) override { return nullptr; }
    game::GateView* GetOppositeGate(const Vec3&) override { return nullptr; }
    engine::Event<const game::GateDefinition&> triggered;
    engine::Event<> setup;
    // Both list getters return a reference to this one vector, which therefore has to live as long
    // as the fake.
    std::vector<game::GateView*> none;
};

// The flag and the event are independent: raising started does not set clashing, so a test that
// needs both has to change both.
class FakeClashing : public game::IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return started; }
    bool isClashing() const override { return clashing; }
    engine::Event<> started;
    bool clashing = false;
};

}  // namespace crowdtest
