#pragma once

#include <array>

#include "engine/nav/NavAvoidanceParams.h"

namespace engine {

/// Crowd-wide settings; changing them rebuilds the crowd and puts every agent back where it stands.
struct NavCrowdSettings {
    /// Agents beyond this many stay off the mesh with a warning. [Limit: >= 1]
    int maxAgents = 512;
    /// Largest agent radius the crowd plans for; bigger agents are clamped to it. [Limit: > 0]
    float maxAgentRadius = 1.0f;
    /// How far from its object an agent may be put onto the mesh, and a destination snapped to it. [Limit: >
    /// 0]
    float placementDistance = 2.0f;
    /// A destination moved by less than this since the last path request slides the path's end along
    /// the ground instead of asking for a new path; crowds retarget every tick. [Limit: >= 0]
    float retargetDistance = 1.0f;
    /// Presets for NavAvoidanceQuality Low, Medium, Good and High, in that order.
    std::array<NavAvoidanceParams, 4> avoidance{{
        {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 5, 2, 1},
        {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 5, 2, 2},
        {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 7, 2, 3},
        {0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 7, 3, 3},
    }};
    /// Leaves every level at the navigation library's own preset (the same for all four) instead of
    /// `avoidance`: the yardstick a crowd's cost is compared with.
    bool libraryAvoidance = false;
};

}  // namespace engine
