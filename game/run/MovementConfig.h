#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// How the mover that leads the player's crowd runs along the track.
struct MovementConfig {
    /// Template id of the mover (an object carrying a MovementView).
    std::string prefab = "Mover";
    /// Where the mover stands at every stage spawn.
    engine::Vec3 position{0.0f, 0.0f, 0.0f};
    /// Start rotation of every stage, as Euler degrees (x, y, z) so authors can read it.
    engine::Vec3 rotation{0.0f, 0.0f, 0.0f};
    /// Shifts the end point of the end test: the test point is levelEndPosition - endOffset in y and z.
    engine::Vec3 endOffset{0.0f, 0.0f, -3.0f};
    /// Kept for authored data; the run does not read it.
    float duration = 0.5f;
    /// World units per second while the finger is held. [Limit: 0.1..1000]
    float forwardSpeed = 5.0f;
    /// Sideways world units per second at full joystick deflection. [Limit: >= 0]
    float rightSpeed = 0.5f;
    /// Side limits of the mover's x. [Limit: minX <= maxX]
    float minX = -2.0f;
    float maxX = 2.0f;
    /// Radius of the end test, ignoring x. [Limit: >= 0]
    float winDistance = 3.0f;
    /// The track's end point, also handed to the rival crowd as its goal.
    engine::Vec3 levelEndPosition{0.0f, -0.17f, 363.0f};
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<MovementConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(MovementConfig, (),
                      (prefab, position, rotation, endOffset, duration, forwardSpeed, rightSpeed, minX, maxX,
                       winDistance, levelEndPosition))

}  // namespace game
