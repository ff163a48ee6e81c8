#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// The effects of taps and of a stage's result, as audio clip ids; empty plays nothing.
struct SfxConfig {
    std::string tapPositive;
    std::string tapNegative;
    std::string tapPurchase;
    std::string stageSuccess;
    std::string stageFailure;
};

BOOST_DESCRIBE_STRUCT(SfxConfig, (), (tapPositive, tapNegative, tapPurchase, stageSuccess, stageFailure))

}  // namespace game
