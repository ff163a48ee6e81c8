#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/FieldLimits.h"
#include "game/presentation/EnvironmentPropConfig.h"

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
    /// The sky drawn on the backdrop: straight up, and at the horizon, where it meets the fog.
    engine::Color skyTopColor{0.3f, 0.55f, 0.9f, 1.0f};
    engine::Color skyHorizonColor{0.8f, 0.9f, 1.0f, 1.0f};
    /// What stands beside the tracks, kind by kind. [Limit: at most 8 kinds]
    std::vector<EnvironmentPropConfig> props;
    /// The pattern drawn on the ground: "none", "stripes" (mown bands across the track), "ripples"
    /// (wind-blown waves) or "tiles" (a grid of slabs).
    std::string groundPattern = "none";
    /// Materials (with the ground shader) that carry the pattern.
    std::vector<std::string> patternMaterials;
    /// The pattern's colour; its alpha is how strongly it shows.
    engine::Color patternColor{0.0f, 0.0f, 0.0f, 0.1f};
    /// Units from one band, wave or slab to the next. [Limit: > 0]
    float patternSize = 4.0f;

    bool operator==(const EnvironmentDataConfig&) const = default;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<EnvironmentDataConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(EnvironmentDataConfig, (),
                      (id, groundPrefab, side1Prefab, side2Prefab, backgroundMaterial, fogColor, skyTopColor,
                       skyHorizonColor, props, groundPattern, patternMaterials, patternColor, patternSize))

}  // namespace game
