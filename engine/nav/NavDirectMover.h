#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshDetour;

/// The walk of a `Direct` agent: straight at its target, over the mesh's surface, without paths or
/// neighbours. One surface move and one height lookup a step, however far the target; none while it stays
/// inside one flat polygon.
class NavDirectMover {
public:
    /// Where an agent stands: its polygon (0 off the mesh), its point and how fast it moved last.
    struct Walker {
        std::uint64_t polygon = 0;
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
    };
    /// Where it goes and how it may move there.
    struct Goal {
        Vec3 target{0.0f};
        float speed = 0.0f;
        float acceleration = 0.0f;
        /// Arrived this close to the target.
        float stopDistance = 0.0f;
        /// Within this of the target the walk slows down in proportion. [Limit: > 0]
        float slowDownDistance = 0.1f;
    };

    explicit NavDirectMover(const NavMeshDetour& detour) : _detour(detour) {}

    /// Puts the walker on the polygon nearest `point` within `reach`; false (walker untouched) when
    /// there is none.
    bool Place(const Vec3& point, float reach, Walker& walker) const;
    /// One step of `seconds` towards the goal; the distance left afterwards, across the ground. A walker
    /// whose target lies past the mesh's edge stops at the edge, as near the target as it can get.
    float Step(const Goal& goal, float seconds, Walker& walker) const;
    /// One step of braking at `acceleration` with no target, the way the walker was going; a walker
    /// already standing stays put.
    void Brake(float acceleration, float seconds, Walker& walker) const;
    /// Distance across the ground (y ignored), as the walk measures it.
    static float GroundDistance(const Vec3& a, const Vec3& b);

private:
    /// Moves the walker over the surface towards `end`; its velocity becomes what it really moved.
    bool MoveAlong(const Vec3& end, float seconds, Walker& walker) const;
    /// Whether `point` lies over the polygon, seen from above, as the surface walk decides it.
    bool Inside(std::uint64_t polygon, const Vec3& point) const;

    const NavMeshDetour& _detour;
};

}  // namespace engine
