#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// How far the camera pulls back as the two crowds draw apart along the track.
struct ZoomingConfig {
    /// Off: the camera gets the values of crowds side by side throughout play.
    bool isZooming = true;
    /// Distance along z at which the zoom is fully out. [Limit: > 0]
    float maxDistance = 300.0f;
    /// Camera distance multiplier with the crowds together and fully apart.
    float startMultiplier = 1.0f;
    float endMultiplier = 3.0f;
    /// Camera offset with the crowds together and fully apart.
    engine::Vec3 startOffset{0.0f, 0.0f, 10.0f};
    engine::Vec3 endOffset{0.0f, 0.0f, 0.0f};
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<ZoomingConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(ZoomingConfig, (),
                      (isZooming, maxDistance, startMultiplier, endMultiplier, startOffset, endOffset))

}  // namespace game
