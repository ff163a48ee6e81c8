/*
 * Takes a stage through spawning, playing and finishing, raising events at each step.
 * SpawnCurrentStage clears the playing and finished flags, requests the stage's scene and
 * announces the spawn, and StartCurrentStage then marks the stage as playing. Both finish calls
 * meet in Finish, which resolves at once or leaves a countdown to the update tick. A win or a skip
 * advances the stage number; a skip also spawns the next stage, while a finish leaves that to a
 * caller.
 */
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/StageConfig.h"

namespace engine {
class ContainerAccess;
class SceneOperation;
}  // namespace engine

namespace game {

class IPlayerLoop;

/// Owns the stage list, the current stage number and the stage scene; announces every step of a stage.
class StagesService final : public IStagesService {
public:
    /// The stage number stops here, one short of the largest int, so its shown form (number + 1) fits too.
    static constexpr int kLastStageId = std::numeric_limits<int>::max() - 1;

    engine::Subscribable<int, const StageConfig&>& OnStageSpawning() override { return _onStageSpawning; }
    engine::Subscribable<int, const StageConfig&>& OnStageSpawned() override { return _onStageSpawned; }
    engine::Subscribable<int>& OnStageStarted() override { return _onStageStarted; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return _onStageProgressChanged; }
    engine::Subscribable<int, bool>& OnStageFinishing() override { return _onStageFinishing; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return _onStageFinished; }
    engine::Subscribable<int>& OnStageSkipped() override { return _onStageSkipped; }

    // Wraps the stage number by the list size: with 5 stages, number 7 gives index 2.
    const StageConfig& CurrentStage() const override;
    int CurrentStageId() const override { return _currentStageId; }
    // A finish does not clear this, only the next spawn does, so it can be true together with
    // IsStageFinished.
    bool IsStagePlaying() const override { return _isStagePlaying; }
    bool IsStageFinished() const override { return _isStageFinished; }

    void UpdateProgress(float progress) override;
    void SpawnCurrentStage() override;
    void StartCurrentStage() override;
    void SkipCurrentStage() override;
    void FinishStageSuccess(float delay) override;
    void FinishStageFailure(float delay) override;

    /// Name of the stage scene last requested to load; empty when none is loaded.
    const std::string& currentLoadedScene() const { return _currentLoadedScene; }

private:
    friend class engine::ContainerAccess;

    void Construct(std::vector<StageConfig>& stages, IPlayerLoop& playerLoop, engine::Scene& scene,
                   engine::SceneManager& scenes, const engine::Time& time, engine::Application& application,
                   engine::Prefs& prefs, engine::Tweens& tweens);
    // Counts down by the frame time while a finish is pending: a delay of 0.5 at 0.2 per frame
    // leaves 0.3, then 0.1, and resolves on the third tick.
    void HandleDelayedStageFinished();
    // The first call wins: while a finish is pending or done, further calls are ignored, so a
    // failure cannot overturn a delayed success.
    void Finish(bool success, float delay);
    void ResetPhase();
    void StoreCurrentStage();

    engine::Event<int, const StageConfig&> _onStageSpawning;
    engine::Event<int, const StageConfig&> _onStageSpawned;
    engine::Event<int> _onStageStarted;
    engine::Event<float> _onStageProgressChanged;
    engine::Event<int, bool> _onStageFinishing;
    engine::Event<int, bool> _onStageFinished;
    engine::Event<int> _onStageSkipped;

    // Points at the list handed to Construct, which must outlive this service.
    const std::vector<StageConfig>* _stages = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    const engine::Time* _time = nullptr;
    engine::Prefs* _prefs = nullptr;
    engine::Tweens* _tweens = nullptr;
    bool _isStageFinished = false;
    bool _isStagePlaying = false;
    std::string _currentLoadedScene;
    // Kept so that the next spawn can tell a scene still loading from one already gone.
    std::shared_ptr<engine::SceneOperation> _loadOperation;
    bool _resolvePending = false;
    bool _resolveType = false;
    float _resolvePendingTimer = 0.0f;
    int _currentStageId = 0;
    /// The number the store holds, which may lie past kLastStageId.
    int _storedStageId = 0;
};

}  // namespace game
