#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

/// How the start-up scene hands over to the game.
struct VornGameLoaderConfig {
    /// Load only after the feature flags are resolved, so objects of the game scene see them.
    bool waitForRemoteConfiguration = false;
    std::string coreSceneName = "Core";
    /// Loaded after the core scene, in order, without waiting for one another.
    std::vector<std::string> additionalScenesToLoad;
};

BOOST_DESCRIBE_STRUCT(VornGameLoaderConfig, (),
                      (waitForRemoteConfiguration, coreSceneName, additionalScenesToLoad))

}  // namespace game
