#pragma once

namespace engine {

/// One avoidance preset: how velocities around the wanted one are sampled and scored.
struct NavAvoidanceParams {
    float velocityBias = 0.4f;
    float desiredVelocityWeight = 2.0f;
    float currentVelocityWeight = 0.75f;
    float sideWeight = 0.75f;
    float timeToImpactWeight = 2.5f;
    /// Seconds ahead that collisions are foreseen. [Limit: > 0]
    float horizonTime = 2.5f;
    /// More divisions, rings and depth sample more candidate velocities, at a cost per agent.
    int adaptiveDivisions = 7;  // [Limit: 1..32]
    int adaptiveRings = 2;      // [Limit: 1..4]
    int adaptiveDepth = 5;      // [Limit: 1..8]
};

}  // namespace engine
