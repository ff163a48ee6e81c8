#pragma once

#include <boost/describe/enum.hpp>

namespace game {

/// What became of one vibration request, in the order the service tests it.
enum class HapticOutcome {
    /// The publisher's kit has the game paused.
    Paused,
    /// The player switched vibration off (or the device has none and nobody switched it on).
    SwitchedOff,
    /// Unforced, within the interval after the last vibration.
    TooSoon,
    Played,
};

BOOST_DESCRIBE_ENUM(HapticOutcome, Paused, SwitchedOff, TooSoon, Played)

}  // namespace game
