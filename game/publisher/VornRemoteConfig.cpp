/*
 * Finds flags by scanning the list in order. Setting an id that is not listed changes nothing, as
 * no entry is added.
 */
#include "game/publisher/VornRemoteConfig.h"

#include <algorithm>

namespace game {

void VornRemoteConfig::SetFeatureState(const std::string& featureId, bool value) {
    for (auto& feature : configurableFeatures)
        if (feature.featureId == featureId)
            feature = VornConfigurableFeature{featureId, value};
}

bool VornRemoteConfig::IsFeatureEnabled(const std::string& featureId) const {
    const auto it = std::find_if(configurableFeatures.begin(), configurableFeatures.end(),
                                 [&](const VornConfigurableFeature& f) { return f.featureId == featureId; });
    // If an id is listed twice the first entry decides; SetFeatureState writes both, so they agree
    // afterwards.
    return it != configurableFeatures.end() && it->featureState;
}

}  // namespace game
