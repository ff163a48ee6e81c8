#pragma once

#include <vector>

#include "engine/nav/NavBox.h"

namespace engine {

/// What the navigation mesh is built from, and the size of the agents that walk on it.
struct NavMeshBuildInput {
    std::vector<NavBox> walkables;
    /// Horizontal voxel size; smaller follows edges closer but costs memory. [Limit: > 0]
    float cellSize = 0.1f;
    /// Vertical voxel size. [Limit: > 0]
    float cellHeight = 0.05f;
    /// The walkable area shrinks by this much from every edge. [Limit: >= 0]
    float agentRadius = 0.1f;
    /// Minimum headroom for a place to count as walkable. [Limit: > 0]
    float agentHeight = 1.0f;
    /// Steps up to this height are walked over. [Limit: >= 0]
    float maxClimb = 0.2f;
    /// Steeper ground is not walkable. [Limit: 0..90]
    float maxSlopeDegrees = 45.0f;
    /// Longest polygon edge along the mesh border, in world units; 0 leaves edges unsplit. [Limit: >= 0]
    float maxEdgeLength = 12.0f;
    /// Islands smaller than this, in square world units, are dropped. [Limit: >= 0]
    float minRegionArea = 0.5f;
};

}  // namespace engine
