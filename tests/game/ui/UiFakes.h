#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/StageConfig.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/frame/interfaces/ITranslationService.h"
#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlDragModule.h"
#include "game/run/PlayerControlJoystickModule.h"

namespace test {

/// Raises the lifecycle events on demand and counts the calls the interface makes.
class FakeStages : public game::IStagesService {
public:
    engine::Subscribable<int, const game::StageConfig&>& OnStageSpawned() override { return spawned; }
    engine::Subscribable<int>& OnStageStarted() override { return started; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return progressChanged; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return finished; }
    engine::Subscribable<int>& OnStageSkipped() override { return skipped; }
    const game::StageConfig& CurrentStage() const override { return stage; }
    int CurrentStageId() const override { return id; }
    // Stays false even after StartCurrentStage, so code under test learns of a start from the
    // event and not by polling.
    bool IsStagePlaying() const override { return false; }
    bool IsStageFinished() const override { return false; }
    void UpdateProgress(float value) override { progressChanged.Raise(value); }
    // Listeners hear of the stage first and of the reset to zero progress second. The id is not
    // advanced: with id 2 each call raises spawned with 2 again.
    void SpawnCurrentStage() override {
        ++spawnCalls;
        spawned.Raise(id, stage);
        progressChanged.Raise(0.0f);
    }
    void StartCurrentStage() override {
        ++startCalls;
        started.Raise(id);
    }
    // Only counts the call; a test that wants the skipped event raises it itself.
    void SkipCurrentStage() override { ++skipCalls; }
    // The float is ignored: the result is raised within the call, for the current id, and the id
    // stays as it was.
    void FinishStageSuccess(float) override { finished.Raise(id, true); }
    void FinishStageFailure(float) override { finished.Raise(id, false); }

    // Handed out by reference, both from CurrentStage and with the spawned event, so changes made
    // here are seen through references already given out.
    game::StageConfig stage;
    int id = 0;
    int spawnCalls = 0;
    int startCalls = 0;
    int skipCalls = 0;
    engine::Event<int, const game::StageConfig&> spawned;
    engine::Event<int> started;
    engine::Event<float> progressChanged;
    engine::Event<int, bool> finished;
    engine::Event<int> skipped;
};

class FakeClashing : public game::IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return startedClashing; }
    // Independent of startedClashing; raising that event does not change the answer.
    bool isClashing() const override { return false; }
    engine::Event<> startedClashing;
};

class FakePlayerControl : public game::IPlayerControlService {
public:
    engine::Subscribable<engine::Key>& OnPhysicalButtonPressed() override { return pressed; }
    game::PlayerControlDragModule& DragModule() const override { return _drag; }
    game::PlayerControlJoystickModule& JoystickModule() const override { return _joystick; }
    bool PlayerControlsEnabled() const override { return true; }
    engine::Event<engine::Key> pressed;

private:
    // Must stay declared above the modules, which are constructed from it: members are initialised
    // in declaration order.
    game::PlayerControlConfig _config;
    // Mutable because the const accessors return non-const references to the modules.
    mutable game::PlayerControlDragModule _drag{_config};
    mutable game::PlayerControlJoystickModule _joystick{_config};
};

class FakeLight : public game::ILightService {
public:
    engine::Subscribable<>& OnTriggerRedLight() override { return triggerRedLight; }
    engine::Subscribable<>& OnEndRedLight() override { return endRedLight; }
    engine::Subscribable<>& OnStartBlinking() override { return startBlinking; }
    engine::Subscribable<float>& OnBlinkLight() override { return blinkLight; }
    bool isRedLight() const override { return false; }
    // Both overloads drop the view, so the fake keeps no reference to it and never calls it back.
    void Register(game::LightView&) override {}
    void Register(game::LightTextView&) override {}
    engine::Event<> triggerRedLight, endRedLight, startBlinking;
    engine::Event<float> blinkLight;
};

/// Texts from a small table; a code without an entry comes back as itself.
class FakeTranslation : public game::ITranslationService {
public:
    engine::Subscribable<const std::string&>& OnLanguageChanged() override { return languageChanged; }
    void ChangeLanguageToNext() override {}
    void ChangeLanguageToPrevious() override {}
    std::string GetTranslatedString(const std::string& code) override {
        auto it = texts.find(code);
        return it == texts.end() ? code : it->second;
    }
    /// Switches the table and announces it, as a language change does.
    void ChangeTexts(std::unordered_map<std::string, std::string> next, const std::string& language) {
        // Replaced before the event is raised, so a handler that looks a code up again gets the
        // new text. The old table is not merged in: a code absent from the new one comes back as
        // itself.
        texts = std::move(next);
        languageChanged.Raise(language);
    }
    std::unordered_map<std::string, std::string> texts;
    engine::Event<const std::string&> languageChanged;
};

}  // namespace test
