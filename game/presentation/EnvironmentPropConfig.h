#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// One kind of prop standing in rows beside both tracks, scattered the same way on every run.
struct EnvironmentPropConfig {
    /// Template id of the prop, built at its foot.
    std::string prefab;
    /// Units along the track between one prop of this kind and the next, per side. [Limit: >= 4]
    float every = 16.0f;
    /// Units out from the track's edge to the nearest and farthest place a prop may stand.
    /// [Limit: >= 0; nearEdge <= farEdge]
    float nearEdge = 2.0f;
    float farEdge = 20.0f;
    /// Uniform size range of the prop. [Limit: > 0; minScale <= maxScale]
    float minScale = 0.8f;
    float maxScale = 1.2f;
    /// Shifts this kind's scatter so two kinds with the same spacing do not stand on each other.
    int salt = 0;

    bool operator==(const EnvironmentPropConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(EnvironmentPropConfig, (), (prefab, every, nearEdge, farEdge, minScale, maxScale, salt))

}  // namespace game
