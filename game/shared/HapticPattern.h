#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

/// The vibrations the haptics layer can play. Stored as a 32-bit integer in authored data.
enum class HapticPattern : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

BOOST_DESCRIBE_ENUM(HapticPattern, Selection, Success, Warning, Failure, LightImpact, MediumImpact,
                    HeavyImpact)

}  // namespace game
