#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "game/presentation/EnvironmentDataConfig.h"

namespace game {

/// Where every environment's pieces stand, which materials the red light drives, and every
/// environment a stage may name.
struct EnvironmentConfig {
    engine::Vec3 groundPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 side1Position{0.0f, 0.0f, 0.0f};
    engine::Vec3 side2Position{0.0f, 0.0f, 0.0f};
    /// Material ids driven when colorGround is set; they carry the ground's red-light band.
    std::vector<std::string> groundMaterials;
    /// Material ids driven when only colorEnvironment is set.
    std::vector<std::string> environmentMaterials;
    /// Off hides every piece, the ground included; backdrop and fog are still set.
    bool showSides = true;
    bool colorGround = false;
    /// Ignored while colorGround is set.
    bool colorEnvironment = false;
    /// Seconds of the fade into and out of the red-light look. [Limit: >= 0]
    float fadeDuration = 0.5f;
    /// Offsets from the player's crowd of the ground band written at each red light.
    engine::Vec3 startPositionShader{0.0f, 0.0f, -5.0f};
    engine::Vec3 endPositionShader{0.0f, 0.0f, 20.0f};
    /// Where props stand: the x of the tracks' outer edges (props keep beyond it on either side), and
    /// the stretch along z they fill. [Limit: propsFromZ <= propsToZ]
    float propsTrackEdge = 5.0f;
    float propsFromZ = -40.0f;
    float propsToZ = 780.0f;
    /// Every environment, by the id that StageConfig.environment names.
    std::vector<EnvironmentDataConfig> environments;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<EnvironmentConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(EnvironmentConfig, (),
                      (groundPosition, side1Position, side2Position, groundMaterials, environmentMaterials,
                       showSides, colorGround, colorEnvironment, fadeDuration, startPositionShader,
                       endPositionShader, propsTrackEdge, propsFromZ, propsToZ, environments))

}  // namespace game
