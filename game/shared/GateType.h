#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

/// What a gate does to the size of a crowd that runs through it. Stored as a 32-bit integer, so the
/// values are part of the authored data and must not be renumbered.
enum class GateType : std::int32_t {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
};

BOOST_DESCRIBE_ENUM(GateType, Add, Subtract, Multiply, Divide)

}  // namespace game
