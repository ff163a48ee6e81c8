#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

/// The moment of a stage a tutorial step's delay counts from. The light and the gates follow the
/// distance the crowd has run, not the clock, so a hint about them waits for them to come.
enum class TutorialTrigger : std::int32_t {
    /// The stage's start.
    StageStart = 0,
    /// The first warning blink of the stage's light.
    FirstWarning = 1,
    /// The step's gate row coming within sight ahead of the crowd.
    GateRowInView = 2,
};

BOOST_DESCRIBE_ENUM(TutorialTrigger, StageStart, FirstWarning, GateRowInView)

}  // namespace game
