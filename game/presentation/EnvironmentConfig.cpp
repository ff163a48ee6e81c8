/*
 * Declares what environment records must satisfy and which of their fields name assets. The limits
 * of a single environment are built first and nested into those of the whole config, so one check
 * of the config reaches down to every prop. The asset list is separate: it gives dotted field
 * paths with the kind of asset each must name.
 */
#include "game/presentation/EnvironmentConfig.h"

#include <string>

#include "game/presentation/EnvironmentDataConfig.h"
#include "game/presentation/GroundPattern.h"
#include "game/shared/AssetKinds.h"

namespace game {

/// Every environment's sky, props and ground pattern: what could never draw stops loading.
engine::FieldLimits<EnvironmentDataConfig> EnvironmentDataConfig::Limits() {
    using engine::FieldLimits;
    // A minimum combined with an ordered pair bounds both fields: nearEdge of at least 0 and no
    // greater than farEdge keeps farEdge from going negative, and a minScale above 0 does the same
    // for maxScale. The spacing floor bounds the prop count: over the default stretch from -40 to
    // 780, 820 units at a spacing of 4 make roughly 205 props per side for each kind.
    return FieldLimits<EnvironmentDataConfig>()
        .AtMostItems(&EnvironmentDataConfig::props, 8)
        .Each(&EnvironmentDataConfig::props,
              FieldLimits<EnvironmentPropConfig>()
                  .AtLeast(&EnvironmentPropConfig::every, 4.0f)
                  .AtLeast(&EnvironmentPropConfig::nearEdge, 0.0f)
                  .Ordered(&EnvironmentPropConfig::nearEdge, &EnvironmentPropConfig::farEdge)
                  .Above(&EnvironmentPropConfig::minScale, 0.0f)
                  .Ordered(&EnvironmentPropConfig::minScale, &EnvironmentPropConfig::maxScale))
        .Holds(
            &EnvironmentDataConfig::groundPattern,
            [](const std::string& name) { return GroundPatternIndex(name) >= 0; },
            "must be one of none, stripes, ripples, tiles")
        .Above(&EnvironmentDataConfig::patternSize, 0.0f);
}

engine::FieldLimits<EnvironmentConfig> EnvironmentConfig::Limits() {
    using engine::FieldLimits;
    // Adds only the rules that span the whole config; each environment is held to its own limits
    // through the nested call, so a new rule for environments belongs there.
    return FieldLimits<EnvironmentConfig>()
        .AtLeast(&EnvironmentConfig::fadeDuration, 0.0f)
        .Ordered(&EnvironmentConfig::propsFromZ, &EnvironmentConfig::propsToZ)
        .Each(&EnvironmentConfig::environments, EnvironmentDataConfig::Limits());
}

// A path through a list stands for every element, so "environments.props.prefab" covers each prop
// of each environment. A new field that names an asset needs its own entry here to be checked
// along with these.
std::vector<engine::AssetCheck> EnvironmentConfig::NamedAssets() {
    return {
        {"environments.groundPrefab", asset::kTemplate, {}},
        {"environments.side1Prefab", asset::kTemplate, {}},
        {"environments.side2Prefab", asset::kTemplate, {}},
        {"groundMaterials", asset::kMaterial, {}},
        {"environmentMaterials", asset::kMaterial, {}},
        {"environments.backgroundMaterial", asset::kMaterial, {}},
        {"environments.props.prefab", asset::kTemplate, {}},
        {"environments.patternMaterials", asset::kMaterial, {}},
    };
}

}  // namespace game
