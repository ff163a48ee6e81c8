#pragma once

#include <boost/describe/enum.hpp>

namespace engine {

/// How hard an agent works at steering around its neighbours; each level is one of the crowd's
/// avoidance presets (NavCrowdSettings::avoidance).
enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

// Authored records name the level.
BOOST_DESCRIBE_ENUM(NavAvoidanceQuality, None, Low, Medium, Good, High)

}  // namespace engine
