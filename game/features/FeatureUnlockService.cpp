/*
 * Listens for spawned stages, looks each stage number up in the unlockable features and passes the
 * first match to the registered window. The window registers itself separately, so a stage may
 * spawn while there is none.
 */
#include "game/features/FeatureUnlockService.h"

#include "game/features/FeatureUnlockWindow.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void FeatureUnlockService::Construct(const FeaturesUnlockConfig& config, IStagesService& stagesService) {
    _config = &config;
    _stagesService = &stagesService;
    stagesService.OnStageSpawned().Subscribe(this, &FeatureUnlockService::CheckForUnlockedFeatures);
}

void FeatureUnlockService::RegisterWindow(FeatureUnlockWindow& window) {
    _window = engine::Ref<FeatureUnlockWindow>(window);
}

void FeatureUnlockService::CheckForUnlockedFeatures(int stageId, const StageConfig& /*stage*/) {
    if (stageId == _previouslyCheckedStage)
        return;
    // Recorded before the lookup, so a stage with no feature or no window counts as checked too.
    // Only the latest number is kept.
    _previouslyCheckedStage = stageId;
    for (const FeatureUnlockConfig& feature : _config->unlockableFeatures) {
        if (feature.showOnLevel != stageId)
            continue;
        if (FeatureUnlockWindow* window = _window.Get()) {
            window->ShowFeatureUnlock(feature);
            _onAnnounced.Raise(stageId, feature);
        }
        return;
    }
}

}  // namespace game
