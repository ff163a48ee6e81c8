#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/shared/GateDefinition.h"

namespace game {

/// One authored stage. Authored data supplies every value; nothing here is a usable default.
struct StageConfig {
    /// Scene loaded additively while the stage is played; empty loads nothing.
    std::string stageScene;
    /// Id of the EnvironmentDataConfig whose ground and sides this stage shows; stages share
    /// environments by naming the same one.
    std::string environment;
    /// Gate definitions in track order; both tracks show them.
    std::vector<GateDefinition> gates;
    /// For each red light of the stage, the gate rows passed before it.
    std::vector<int> gateCountsUntilRedLight;
    /// How strong the rival is here, 0..1: its chance of taking the better gate of a row, and the share
    /// of a perfect run it grows to at most. 0 leaves it to the rival's own success rate, unlimited.
    /// [Limit: 0..1]
    float rivalStrength = 0.0f;

    bool operator==(const StageConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(StageConfig, (),
                      (stageScene, environment, gates, gateCountsUntilRedLight, rivalStrength))

}  // namespace game
