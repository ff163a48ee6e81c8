#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"

namespace game {

/// The look of one stage's surroundings; stages refer to it by id.
struct EnvironmentDataConfig {
    /// What StageConfig.environment names; unique within EnvironmentConfig.environments.
    std::string id;
    /// Template ids of the three pieces (objects carrying an EnvironmentView).
    std::string groundPrefab;
    std::string side1Prefab;
    std::string side2Prefab;
    /// Material id put on the background inside the camera rig.
    std::string backgroundMaterial;
    /// Fog of the scene while the stage is shown, so the far end of the track fades into it.
    engine::Color fogColor;

    bool operator==(const EnvironmentDataConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(EnvironmentDataConfig, (),
                      (id, groundPrefab, side1Prefab, side2Prefab, backgroundMaterial, fogColor))

}  // namespace game
