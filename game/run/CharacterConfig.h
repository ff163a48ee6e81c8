#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "engine/nav/NavAvoidanceQuality.h"
#include "engine/nav/NavSteering.h"

namespace game {

/// Crowd members of both crowds: pool size, formation spacing and how fast their animation blends.
struct CharacterConfig {
    /// Members in each crowd's pool; the most a crowd can ever show. [Limit: 0..1000]
    int initialCount = 100;
    /// Rate per second at which a member's animation blend closes on its target. [Limit: >= 0]
    float speed = 5.0f;
    /// Formation spacing in world units; ten times it is the reach when looking for walkable ground.
    /// [Limit: > 0]
    float spacingMultiplier = 0.1f;
    /// Template id of the walkable ground laid under both tracks when the game scene is composed, for as
    /// long as no stage environment brings ground of its own; empty lays none.
    std::string navigationGround;
    /// How hard members steer around each other. A formation that moves as one needs little of it:
    /// separation keeps members apart, and every level above None samples candidate velocities per member.
    engine::NavAvoidanceQuality avoidance = engine::NavAvoidanceQuality::Good;
    /// How strongly members push their neighbours away; 0 switches the push off. [Limit: >= 0]
    float separationWeight = 0.5f;
    /// Neighbours and walls nearer than this are taken into account. [Limit: > 0]
    float collisionQueryRange = 0.25f;
    /// How far ahead a member straightens its path; 0 leaves the navigation default. [Limit: >= 0]
    float pathOptimizationRange = 0.0f;
    /// Largest member radius the navigation crowd plans for; it also sizes the crowd's neighbour grid, so a
    /// value near the members' own radius keeps each neighbour search to the members close by. [Limit: > 0]
    float maxAgentRadius = 1.0f;
    /// How far from a wanted point the navigation looks for ground when a member is placed or sent there;
    /// members always stand on the track, so a short reach keeps every destination cheap. [Limit: > 0]
    float placementDistance = 2.0f;
    /// How members walk to their formation places: `Crowd` plans paths and steers around neighbours
    /// (avoidance, separation, collision query and path optimisation apply); `Direct` walks each member
    /// straight at its place over the ground, which a formation on an open track allows at a fraction of the
    /// cost.
    engine::NavSteering steering = engine::NavSteering::Crowd;
    /// Ceiling of a crowd's pool: past it a typo would exhaust memory.
    static constexpr int kMaxPoolMembers = 1000;

    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<CharacterConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(CharacterConfig, (),
                      (initialCount, speed, spacingMultiplier, navigationGround, avoidance, separationWeight,
                       collisionQueryRange, pathOptimizationRange, maxAgentRadius, placementDistance,
                       steering))

}  // namespace game
