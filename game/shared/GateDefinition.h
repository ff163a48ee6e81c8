#pragma once

#include <boost/describe/class.hpp>

#include "game/shared/GateType.h"

namespace game {

/// One authored gate of a stage; both tracks show the same definitions in track order.
struct GateDefinition {
    /// The operand of the gate's operation; a Divide by 0 empties the crowd rather than failing.
    int value = 2;
    /// A moving gate sweeps across the whole width of its row.
    bool isMoving = false;
    GateType type = GateType::Add;

    bool operator==(const GateDefinition&) const = default;
};

BOOST_DESCRIBE_STRUCT(GateDefinition, (), (value, isMoving, type))

}  // namespace game
