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
    /// The rival's chance of taking the better gate of a row on this stage; below 0 it keeps the rival
    /// record's own success rate. The rival passes gates by their own rule, so what it picks and what it
    /// starts with are how a stage makes it strong. [Limit: -1..1]
    float rivalSuccessRate = -1.0f;
    /// Members the rival starts this stage with. [Limit: 1..1000]
    int rivalStartCount = 1;

    bool operator==(const StageConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(StageConfig, (),
                      (stageScene, environment, gates, gateCountsUntilRedLight, rivalSuccessRate,
                       rivalStartCount))

}  // namespace game
