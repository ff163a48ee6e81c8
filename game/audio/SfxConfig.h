#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"

namespace game {

/// The effects of taps and of a stage's result, as audio clip ids; empty plays nothing.
struct SfxConfig {
    std::string tapPositive;
    std::string tapNegative;
    std::string tapPurchase;
    std::string stageSuccess;
    std::string stageFailure;
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(SfxConfig, (), (tapPositive, tapNegative, tapPurchase, stageSuccess, stageFailure))

}  // namespace game
