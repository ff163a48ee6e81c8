#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// One remotely switched feature flag: `VornConfigurableFeature{"ShopButton", true}`.
struct VornConfigurableFeature {
    std::string featureId;
    bool featureState = false;
};

BOOST_DESCRIBE_STRUCT(VornConfigurableFeature, (), (featureId, featureState))

}  // namespace game
