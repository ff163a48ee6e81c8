/*
 * Finds the milestones on either side of a stage and declares the rules the record is checked
 * against. The search stops at the first higher milestone, so it depends on the ascending order
 * that Limits demands.
 */
#include "game/features/FeaturesUnlockConfig.h"

#include <algorithm>

#include "game/shared/AssetKinds.h"

namespace game {

// With milestones at 3 and 7, stage 2 gives null and 3, stage 3 gives 3 and 7, and stage 7 gives 7
// and null. The pointers lead into progressBarFeatures and hold only while that list is unchanged.
std::pair<const FeatureUnlockConfig*, const FeatureUnlockConfig*>
FeaturesUnlockConfig::GetPreviousAndNextFeatureForStage(int currentStageId) const {
    const FeatureUnlockConfig* previous = nullptr;
    for (const FeatureUnlockConfig& feature : progressBarFeatures) {
        if (currentStageId < feature.showOnLevel)
            return {previous, &feature};
        previous = &feature;
    }
    return {previous, nullptr};
}

namespace {

bool InStageOrder(const std::vector<FeatureUnlockConfig>& features) {
    return std::is_sorted(features.begin(), features.end(),
                          [](const FeatureUnlockConfig& a, const FeatureUnlockConfig& b) {
                              // A strict comparison lets two milestones share a stage; the later
                              // of the two then becomes the previous one.
                              return a.showOnLevel < b.showOnLevel;
                          });
}

}  // namespace

engine::FieldLimits<FeaturesUnlockConfig> FeaturesUnlockConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<FeaturesUnlockConfig>()
        .Holds(&FeaturesUnlockConfig::progressBarFeatures, &InStageOrder,
               "must list the milestones in ascending order of showOnLevel")
        .Each(&FeaturesUnlockConfig::unlockableFeatures,
              FieldLimits<FeatureUnlockConfig>().AtLeast(&FeatureUnlockConfig::showOnLevel, 0))
        .Each(&FeaturesUnlockConfig::progressBarFeatures,
              FieldLimits<FeatureUnlockConfig>().AtLeast(&FeatureUnlockConfig::showOnLevel, 0));
}

std::vector<engine::AssetCheck> FeaturesUnlockConfig::NamedAssets() {
    return {
        {"widgetPrefab", asset::kTemplate, {}},
        {"unlockableFeatures.featureSprite", asset::kPicture, {}},
        {"progressBarFeatures.featureSprite", asset::kPicture, {}},
    };
}

}  // namespace game
