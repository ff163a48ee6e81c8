#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/tutorial/TutorialStateConfig.h"

namespace game {

/// Every tutorial step, in authored order: steps of one stage that chain must stand next to each other.
struct TutorialConfig {
    std::vector<TutorialStateConfig> states;
};

BOOST_DESCRIBE_STRUCT(TutorialConfig, (), (states))

}  // namespace game
