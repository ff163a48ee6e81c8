#pragma once

#include "engine/nav/NavAvoidanceQuality.h"
#include "engine/nav/NavSteering.h"

namespace engine {

/// How one agent moves and keeps its distance from others.
struct NavAgentParams {
    /// Top speed, world units per second. [Limit: >= 0]
    float speed = 3.5f;
    /// Units per second squared, both speeding up and braking. [Limit: >= 0]
    float acceleration = 8.0f;
    /// [Limit: >= 0, clamped to the crowd's maxAgentRadius]
    float radius = 0.5f;
    /// [Limit: > 0]
    float height = 2.0f;
    NavAvoidanceQuality avoidance = NavAvoidanceQuality::Good;
    /// How strongly the agent pushes away from neighbours; 0 switches separation off. [Limit: >= 0]
    float separationWeight = 2.0f;
    /// Neighbours and walls nearer than this are steered around; 0 means 12 radii. [Limit: >= 0]
    float collisionQueryRange = 0.0f;
    /// How far ahead the path is straightened; 0 means 30 radii. [Limit: >= 0]
    float pathOptimizationRange = 0.0f;
    /// Turn the object to face where it walks.
    bool updateRotation = true;
    /// Path and avoidance (`Crowd`), or straight at the destination over the ground (`Direct`); avoidance,
    /// separation, collision query and path optimisation only matter to a crowd agent.
    NavSteering steering = NavSteering::Crowd;
};

}  // namespace engine
