#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// One authored camera state; the rig eases towards it at the given rates. Everything starts at 0
/// so a state that is missing a field shows up at once rather than looking almost right.
struct CameraStateConfig {
    /// Matched exactly, case included.
    std::string stateId;
    /// Added to the centre to place the rig.
    engine::Vec3 movementOffset{0.0f, 0.0f, 0.0f};
    /// Per second. [Limit: >= 0]
    float movementChangeSpeed = 0.0f;
    /// Behind the rig's position, before the zoom's multiplier.
    float distance = 0.0f;
    /// Per second. [Limit: >= 0]
    float distanceChangeSpeed = 0.0f;
    /// Euler degrees about x, y and z.
    engine::Vec3 rotation{0.0f, 0.0f, 0.0f};
    /// Per second. [Limit: >= 0]
    float rotationChangeSpeed = 0.0f;
    /// x: near plane, y: far plane. [Limit: 0 < x < y]
    engine::Vec2 clipping{0.0f, 0.0f};
    /// Per second, for both planes. [Limit: >= 0]
    float clippingChangeSpeed = 0.0f;
    /// Vertical, in degrees. [Limit: 0..180]
    float fieldOfView = 0.0f;
    /// Per second. [Limit: >= 0]
    float fieldOfViewChangeSpeed = 0.0f;

    bool operator==(const CameraStateConfig&) const = default;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<CameraStateConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(CameraStateConfig, (),
                      (stateId, movementOffset, movementChangeSpeed, distance, distanceChangeSpeed, rotation,
                       rotationChangeSpeed, clipping, clippingChangeSpeed, fieldOfView,
                       fieldOfViewChangeSpeed))

}  // namespace game
