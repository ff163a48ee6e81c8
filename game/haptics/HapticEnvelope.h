#pragma once

#include <boost/describe/class.hpp>

#include "game/shared/HapticPattern.h"

namespace game {

/// How one pattern feels on a rumble motor: one pulse of a strength for a time.
struct HapticEnvelope {
    HapticPattern pattern = HapticPattern::Selection;
    /// [Limit: 0..1]
    float strength = 0.3f;
    /// [Limit: > 0]
    float seconds = 0.02f;
};

BOOST_DESCRIBE_STRUCT(HapticEnvelope, (), (pattern, strength, seconds))

}  // namespace game
