#pragma once

#include <boost/describe/enum.hpp>

namespace engine {

/// How an agent finds its way. `Crowd` plans a path over the mesh and steers around its neighbours.
/// `Direct` walks straight at its destination over the ground, sliding along the mesh's edges where the
/// way is blocked, and sees no neighbours: for followers whose place is always in plain sight, at a small
/// fraction of a crowd agent's cost.
enum class NavSteering { Crowd, Direct };

// Authored records name the way.
BOOST_DESCRIBE_ENUM(NavSteering, Crowd, Direct)

}  // namespace engine
