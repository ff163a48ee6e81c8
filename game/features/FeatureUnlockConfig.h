#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// One feature the game announces when the player reaches the stage it comes with.
struct FeatureUnlockConfig {
    /// Stage number (from 0) at which the feature comes. [Limit: >= 0]
    int showOnLevel = 0;
    /// Translation code of the name the announcement shows.
    std::string featureName;
    /// Sprite id of the feature's picture (content/icons/<id>.svg).
    std::string featureSprite;

    bool operator==(const FeatureUnlockConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(FeatureUnlockConfig, (), (showOnLevel, featureName, featureSprite))

}  // namespace game
