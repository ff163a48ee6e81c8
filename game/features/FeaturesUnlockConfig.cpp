/*
 * Finds the milestones around a stage in one pass, returning pointers into the config's own list.
 */
#include "game/features/FeaturesUnlockConfig.h"

namespace game {

std::pair<const FeatureUnlockConfig*, const FeatureUnlockConfig*>
FeaturesUnlockConfig::GetPreviousAndNextFeatureForStage(int currentStageId) const {
    const FeatureUnlockConfig* previous = nullptr;
    for (const FeatureUnlockConfig& feature : progressBarFeatures) {
        // With milestones at 3 and 7, stage 3 gives (3, 7), as an equal stage counts as reached;
        // stage 9 gives (7, null).
        if (currentStageId < feature.showOnLevel)
            return {previous, &feature};
        previous = &feature;
    }
    return {previous, nullptr};
}

}  // namespace game
