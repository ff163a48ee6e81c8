#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct EnvironmentPropConfig;

/// Where one prop stands, and how it is sized and turned.
struct PropPlacement {
    engine::Vec3 position{0.0f};
    float scale = 1.0f;
    /// Radians about the up axis.
    float yaw = 0.0f;
};

/// Most props of one kind on one side: the authored spacing keeps far under it on any track.
inline constexpr std::size_t kMostPropsPerSide = 256;

/// The props of one kind on both sides of the tracks, between `fromZ` and `toZ`, outside x = ±`trackEdge`:
/// one per `every` units on each side, scattered by a fixed hash of their place so every run, and every
/// machine, lays them out alike. Appends to `out`.
void LayOutProps(const EnvironmentPropConfig& prop, float trackEdge, float fromZ, float toZ,
                 std::vector<PropPlacement>& out);

}  // namespace game
