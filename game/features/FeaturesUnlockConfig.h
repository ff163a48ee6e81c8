#pragma once

#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "game/features/FeatureUnlockConfig.h"

namespace game {

/// The features announced on reaching their stage, and the milestones of the track on the main menu.
struct FeaturesUnlockConfig {
    /// Announced in a window; the first entry of a stage wins.
    std::vector<FeatureUnlockConfig> unlockableFeatures;
    /// Milestones of the track, in ascending order of showOnLevel.
    std::vector<FeatureUnlockConfig> progressBarFeatures;
    /// Template id of one mark of the track.
    std::string widgetPrefab = "FeatureUnlockWidget";

    /// The last milestone at or below `currentStageId` and the first above it; either may be null.
    std::pair<const FeatureUnlockConfig*, const FeatureUnlockConfig*> GetPreviousAndNextFeatureForStage(
        int currentStageId) const;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<FeaturesUnlockConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(FeaturesUnlockConfig, (), (unlockableFeatures, progressBarFeatures, widgetPrefab))

}  // namespace game
