#pragma once

#include <boost/describe/class.hpp>

#include "engine/data/FieldLimits.h"

namespace game {

/// Timing of the final clash, in seconds of game time.
struct ClashingConfig {
    /// Earliest moment after the clash starts at which a pair of members falls. [Limit: >= 0]
    float minDuration = 1.0f;
    /// Latest such moment, and when the stage ends. [Limit: minDuration..60]
    float maxDuration = 4.0f;
    /// From both crowds' arrival to the start of the clash. [Limit: 0..60]
    float waitUntilStart = 1.0f;
    /// Kept for authored data; the clash does not read it.
    float stoppingDistance = 1.0f;
    /// How long the player's crowd waits at the end for a rival that does not arrive (stuck off the
    /// walkable ground, say) before the clash starts with the rival wherever it stands. [Limit: 0..60]
    float enemyWaitLimit = 20.0f;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<ClashingConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(ClashingConfig, (),
                      (minDuration, maxDuration, waitUntilStart, stoppingDistance, enemyWaitLimit))

}  // namespace game
