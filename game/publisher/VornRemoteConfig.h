#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/publisher/VornConfigurableFeature.h"

namespace game {

/// The feature flags with their authored states. One instance is shared by the start-up scene and the
/// game scene; what start-up resolves is seen by every holder for the rest of the run and never stored.
struct VornRemoteConfig {
    std::vector<VornConfigurableFeature> configurableFeatures;

    /// Every entry of that id (exact comparison) takes `value`; the order stays.
    void SetFeatureState(const std::string& featureId, bool value);
    /// The state of the first entry of that id; false when there is none.
    bool IsFeatureEnabled(const std::string& featureId) const;
};

BOOST_DESCRIBE_STRUCT(VornRemoteConfig, (), (configurableFeatures))

}  // namespace game
