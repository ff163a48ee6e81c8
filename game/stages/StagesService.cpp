#include "game/stages/StagesService.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/stages/StageSpawner.h"
#include "game/stages/StagesPrefsStrings.h"

namespace game {

namespace {
// Only reachable with an empty list, which the installer refuses; keeps CurrentStage total.
const StageConfig kNoStage{};

int ReadStoredStage(const engine::Prefs& prefs) {
    const auto stored = prefs.Get(StagesPrefsStrings::CURRENT_STAGE);
    if (!stored)
        return 0;
    if (const auto* text = std::get_if<std::string>(&*stored)) {
        engine::log::Warning(
            "StagesService: stored stage number \"{}\" is not a whole number; starting from "
            "stage 0",
            *text);
        return 0;
    }
    const int id = std::get<int>(*stored);
    if (id < 0) {
        engine::log::Warning("StagesService: stored stage number {} is negative; starting from stage 0", id);
        return 0;
    }
    return std::min(id, StagesService::kLastStageId);
}

// Saturates, so neither a win nor a skip can wrap the number negative.
int NextStageId(int id) {
    return id < StagesService::kLastStageId ? id + 1 : id;
}
}  // namespace

void StagesService::Construct(std::vector<StageConfig>& stages, IPlayerLoop& playerLoop, engine::Scene& scene,
                              engine::SceneManager& scenes, const engine::Time& time,
                              engine::Application& application, engine::Prefs& prefs,
                              engine::Tweens& tweens) {
    _scene = &scene;
    _tweens = &tweens;
    _scenes = &scenes;
    _time = &time;
    _prefs = &prefs;
    application.SetTargetFrameRate(60);
    // Only one touch is tracked by the steering.
    application.SetMultiTouchEnabled(false);
    _stages = &stages;
    _currentStageId = ReadStoredStage(prefs);
    _storedStageId = _currentStageId;
    if (const auto stored = prefs.Get(StagesPrefsStrings::CURRENT_STAGE))
        if (const int* id = std::get_if<int>(&*stored))
            _storedStageId = std::max(_currentStageId, *id);
    auto& spawner = scenes.CreateGameObject(scene, "StageSpawner");
    spawner.AddComponent<StageSpawner>().Initialize(*this);
    playerLoop.OnUpdateTick().Subscribe(this, &StagesService::HandleDelayedStageFinished);
}

const StageConfig& StagesService::CurrentStage() const {
    if (!_stages || _stages->empty())
        return kNoStage;
    const auto count = static_cast<int>(_stages->size());
    return (*_stages)[static_cast<std::size_t>(_currentStageId % count)];
}

void StagesService::UpdateProgress(float progress) {
    _onStageProgressChanged.Raise(progress);
}

void StagesService::SpawnCurrentStage() {
    _isStageFinished = false;
    _isStagePlaying = false;
    auto& scenes = *_scenes;
    if (!_currentLoadedScene.empty()) {
        // Unload only what is loaded or still loading: after a stage without a scene the remembered
        // name is gone already, and unloading it twice would be an error.
        const bool loading = _loadOperation && !_loadOperation->IsDone() && !_loadOperation->Failed();
        if (loading || scenes.GetSceneByName(_currentLoadedScene))
            scenes.UnloadSceneAsync(_currentLoadedScene);
        _currentLoadedScene.clear();
    }
    _loadOperation.reset();
    const StageConfig& stage = CurrentStage();
    if (!stage.stageScene.empty()) {
        _currentLoadedScene = stage.stageScene;
        _loadOperation = scenes.LoadSceneAsync(stage.stageScene);
        if (_loadOperation) {
            _loadOperation->Completed().Subscribe(this, [this, &scenes](engine::SceneOperation&) {
                if (auto* scene = scenes.GetSceneByName(_currentLoadedScene))
                    scenes.SetActiveScene(*scene);
            });
        }
    }
    ResetPhase();
    _onStageSpawning.Raise(_currentStageId, stage);
    _onStageSpawned.Raise(_currentStageId, stage);
    _onStageProgressChanged.Raise(0.0f);
}

void StagesService::StartCurrentStage() {
    _isStagePlaying = true;
    _onStageStarted.Raise(_currentStageId);
}

void StagesService::SkipCurrentStage() {
    _onStageSkipped.Raise(_currentStageId);
    _currentStageId = NextStageId(_currentStageId);
    StoreCurrentStage();
    SpawnCurrentStage();
}

void StagesService::FinishStageSuccess(float delay) {
    Finish(true, delay);
}

void StagesService::FinishStageFailure(float delay) {
    Finish(false, delay);
}

void StagesService::Finish(bool success, float delay) {
    if (_isStageFinished || _resolvePending)
        return;
    if (delay > 0.0f) {
        _resolvePending = true;
        _resolveType = success;
        _resolvePendingTimer = delay;
        return;
    }
    _isStageFinished = true;
    ResetPhase();
    // What a finish stores (the reward, the next stage, anything a handler keeps) is one commit: a kill
    // between them would replay a paid stage or pay it twice.
    engine::PrefsBatch batch(*_prefs);
    _onStageFinishing.Raise(_currentStageId, success);
    _onStageFinished.Raise(_currentStageId, success);
    // Handlers above still read the number of the finished stage.
    if (success) {
        _currentStageId = NextStageId(_currentStageId);
        StoreCurrentStage();
    }
}

void StagesService::HandleDelayedStageFinished() {
    if (!_resolvePending)
        return;
    _resolvePendingTimer -= _time->DeltaTime();
    if (_resolvePendingTimer > 0.0f)
        return;
    _resolvePending = false;
    Finish(_resolveType, 0.0f);
}

void StagesService::ResetPhase() {
    // The one place that stops every tween and delayed call of the game (the clash's pending deaths, a
    // pop-up's shrink, the last stage's fades), ahead of every handler of the spawn or the finish, so
    // nothing a handler starts is stopped by another whatever order the services were made in.
    _tweens->KillAll();
}

void StagesService::StoreCurrentStage() {
    // A stored number past the last one reads as the last; writing that back would lower the player's
    // progress, and the same stage would be played again after every win.
    if (_storedStageId > _currentStageId)
        return;
    _prefs->SetInt(StagesPrefsStrings::CURRENT_STAGE, _currentStageId);
    _storedStageId = _currentStageId;
}

}  // namespace game
