#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// Crowd members of both crowds: pool size, formation spacing and how fast their animation blends.
struct CharacterConfig {
    /// Members in each crowd's pool; the most a crowd can ever show. [Limit: >= 0]
    int initialCount = 100;
    /// Rate per second at which a member's animation blend closes on its target. [Limit: >= 0]
    float speed = 5.0f;
    /// Formation spacing in world units; ten times it is the reach when looking for walkable ground.
    /// [Limit: > 0]
    float spacingMultiplier = 0.1f;
    /// Template id of the walkable ground laid under both tracks when the game scene is composed, for as
    /// long as no stage environment brings ground of its own; empty lays none.
    std::string navigationGround;
};

BOOST_DESCRIBE_STRUCT(CharacterConfig, (), (initialCount, speed, spacingMultiplier, navigationGround))

}  // namespace game
