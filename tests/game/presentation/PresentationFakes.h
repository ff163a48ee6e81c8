/*
 * Hand-driven test doubles for the game's service interfaces. Each event accessor returns a public
 * event member, so a test raises that member directly and whatever subscribed through the
 * interface hears it. State getters mostly report public fields that the test sets beforehand, and
 * a few operations record their arguments or raise events in turn. The remaining methods do
 * nothing or give a fixed answer. References handed out point into the fake, so it must outlive
 * the code that uses them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/frame/StageConfig.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/CrowdMap.h"
#include "game/run/GateDefinition.h"

namespace test {

// Time passes only when the test raises these events. Nothing links the three, so the test also
// decides their order within a frame.
class FakePlayerLoop : public game::IPlayerLoop {
public:
    engine::Subscribable<>& OnUpdateTick() override { return update; }
    engine::Subscribable<>& OnLateTick() override { return late; }
    engine::Subscribable<>& OnFixedTick() override { return fixed; }
    engine::Event<> update, late, fixed;
};

/// The flags are set by the test; the operations raise the matching events with `id`.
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
    void UpdateProgress(float value) override { progressChanged.Raise(value); }
    // Both flags are cleared before the event goes out, so a handler that asks IsStagePlaying
    // during the spawn already gets false.
    void SpawnCurrentStage() override {
        playing = false;
        isFinished = false;
        spawned.Raise(id, stage);
    }
    void StartCurrentStage() override {
        playing = true;
        started.Raise(id);
    }
    // Raises nothing; a test that needs a skip raises `skipped` itself.
    void SkipCurrentStage() override {}
    // The float is dropped; success and failure differ only in the bool that Finish passes on.
    void FinishStageSuccess(float) override { Finish(true); }
    void FinishStageFailure(float) override { Finish(false); }
    // `playing` is left alone: after a start and a finish both flags are true, until the next
    // spawn clears them.
    void Finish(bool success) {
        isFinished = true;
        finished.Raise(id, success);
    }

    game::StageConfig stage;
    // No operation advances this. To move to another stage, a test sets `id` and `stage` and then
    // spawns.
    int id = 0;
    bool playing = false;
    bool isFinished = false;
    engine::Event<int, const game::StageConfig&> spawned;
    engine::Event<int> started;
    engine::Event<float> progressChanged;
    engine::Event<int, bool> finished;
    engine::Event<int> skipped;
};

class FakeMovement : public game::IMovementService {
public:
    engine::Subscribable<>& OnReset() override { return reset; }
    engine::Subscribable<>& OnReachedEnd() override { return reachedEnd; }
    // Fixed, so progress can be worked out by hand: from z 0, a crowd at z 121 is a third of the
    // way.
    engine::Vec3 EndPosition() const override { return {0.0f, 0.0f, 363.0f}; }
    // Null, so this fake suits only code that copes without a movement view.
    game::MovementView* Movement() const override { return nullptr; }
    engine::Event<> reset, reachedEnd;
};

/// Remembers what the zoom hands it; the rig is whatever the test puts in `view`.
class FakeCamera : public game::ICameraService {
public:
    game::CameraView* CameraView() const override { return view; }
    const game::CameraStateConfig* CurrentState() const override { return nullptr; }
    void ChangeDistanceMultiplier(float value) override { multipliers.push_back(value); }
    void ChangeOffset(const engine::Vec3& offset) override { offsets.push_back(offset); }
    void ChangeCameraState(const std::string&) override {}
    void SetCenter(const engine::Vec3&) override {}
    // Not owned: the test keeps the view alive for as long as the fake may hand it out.
    game::CameraView* view = nullptr;
    // One entry per call in call order, repeats included, so a test can check how often a value
    // was sent as well as which.
    std::vector<float> multipliers;
    std::vector<engine::Vec3> offsets;
};

// Events and state are not linked: raising `triggerRed` does not make isRedLight return true.
class FakeLight : public game::ILightService {
public:
    engine::Subscribable<>& OnTriggerRedLight() override { return triggerRed; }
    engine::Subscribable<>& OnEndRedLight() override { return endRed; }
    engine::Subscribable<>& OnStartBlinking() override { return startBlinking; }
    engine::Subscribable<float>& OnBlinkLight() override { return blink; }
    bool isRedLight() const override { return false; }
    // Registered views are not kept, so a raised event reaches its subscribers and no view through
    // this call.
    void Register(game::LightView&) override {}
    void Register(game::LightTextView&) override {}
    engine::Event<> triggerRed, endRed, startBlinking;
    engine::Event<float> blink;
};

// `average` is not worked out from `crowd`; a test that moves the characters has to set it too.
class FakePlayer : public game::IPlayerService {
public:
    engine::Subscribable<>& OnSetupPlayers() override { return setup; }
    const game::CrowdMap& Characters() const override { return crowd; }
    game::CrowdMap& Characters() override { return crowd; }
    engine::Vec3 AveragePosition() const override { return average; }
    engine::Event<> setup;
    game::CrowdMap crowd;
    engine::Vec3 average{0.0f, 0.0f, 0.0f};
};

class FakeEnemy : public game::IEnemyService {
public:
    engine::Subscribable<>& OnSetupEnemies() override { return setup; }
    engine::Subscribable<>& OnReachedEnd() override { return reachedEnd; }
    const game::CrowdMap& Characters() const override { return crowd; }
    game::CrowdMap& Characters() override { return crowd; }
    engine::Event<> setup, reachedEnd;
    game::CrowdMap crowd;
};

// Raising `started` leaves `clashing` as it was. Set the flag first if a handler reads it.
class FakeClashing : public game::IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return started; }
    bool isClashing() const override { return clashing; }
    engine::Event<> started;
    bool clashing = false;
};

/// Holds the members the test made; the crowd operations are not used by the presentation.
class FakeCharacters : public game::ICharacterService {
public:
    // The pointers are borrowed, so the views must outlive their entries in `all`.
    const std::vector<game::CharacterView*>& AllCharacters() const override { return all; }
    void ShowCharacter(game::CrowdMap&, const engine::Vec3&, bool) override {}
    void HideCharacter(game::CrowdMap&) override {}
    game::CrowdMap InitializeCharacters(const std::vector<std::string>&, const engine::Vec3&) override {
        return {};
    }
    int GetLivingCount(const game::CrowdMap&) override { return 0; }
    // No gate changes the count: a start count of 7 comes back as 7.
    int GetModifiedCount(const game::GateDefinition&, int startCount) override { return startCount; }
    // Positive for whatever gate is passed, so the look of a negative gate cannot be reached
    // through this fake.
    bool GetIsPositive(const game::GateDefinition&) override { return true; }
    engine::Vec3 GetOffset(int, int) override { return {}; }
    // Treats each point as walkable: it comes back unchanged and the lookup succeeds.
    bool GetNavmeshPosition(const engine::Vec3& in, engine::Vec3& out) override {
        out = in;
        return true;
    }
    // Hands back the very map it was given, untouched, so the result refers to the caller's
    // object.
    game::CrowdMap& ModifyCountAndOffset(game::CrowdMap& characters, const game::GateDefinition&,
                                         const engine::Vec3&) override {
        return characters;
    }
    std::vector<game::CharacterView*> all;
};

}  // namespace test
