#pragma once

#include <boost/describe/class.hpp>

namespace game {

/// Nothing is authored yet; the record exists so the crowd animation is configured like every feature.
struct AnimationConfig {};

BOOST_DESCRIBE_STRUCT(AnimationConfig, (), ())

}  // namespace game
