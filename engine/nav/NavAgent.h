#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/scene/Component.h"

namespace engine {

class NavWorld;

/// Walks its object over the navigation mesh of its world (the one it was made with, or its engine's). While
/// enabled and active it is one of the world's crowd; switched off it leaves the crowd and forgets its
/// destination, switched on again it starts from wherever its object stands.
class NavAgent final : public Component {
public:
    /// Joins the navigation world of the engine running its scene.
    NavAgent() = default;
    explicit NavAgent(NavWorld& world);
    ~NavAgent() override;

    /// Walks to the nearest walkable point of `target`. Cheap to call every tick: the same target
    /// changes nothing and a nearby one only moves the end of the current path. False when the agent
    /// is not on the mesh or nothing walkable is near `target`. A `Direct` agent takes `target` as it is,
    /// with no search of the mesh, and stops where the ground ends on its way there.
    bool SetDestination(const Vec3& target);
    /// Stops and forgets the destination.
    void ResetPath();
    /// Puts the agent on the mesh at the walkable point nearest `position`, keeping its destination.
    bool Warp(const Vec3& position);

    bool HasDestination() const { return _hasDestination; }
    /// The target last given to SetDestination.
    const Vec3& Destination() const { return _destination; }
    /// Along the current path; 0 without a destination.
    float RemainingDistance() const;
    /// A destination is set and the agent is within the stopping distance of it.
    bool HasReachedDestination() const;
    /// World units per second, as moved by the last crowd step; 0 off the mesh.
    const Vec3& Velocity() const { return _velocity; }
    bool IsOnNavMesh() const { return _crowdIndex >= 0 || _polygon != 0; }

    /// The agent stops this close to its destination. [Limit: >= 0]
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);

    const NavAgentParams& Params() const { return _params; }
    void SetParams(const NavAgentParams& params);
    float Speed() const { return _params.speed; }
    void SetSpeed(float speed);

    /// The world this agent belongs to; null once that world is gone.
    NavWorld* World() const { return _world; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavWorld;

    void JoinEngineWorld();

    NavWorld* _world = nullptr;
    NavAgentParams _params;
    float _stoppingDistance = 0.0f;
    int _crowdIndex = -1;
    // The polygon a `Direct` agent stands on; 0 while it is off the mesh or in the crowd.
    std::uint64_t _polygon = 0;
    bool _hasDestination = false;
    Vec3 _destination{0.0f};
    // Destination snapped onto the mesh; what the agent actually walks to.
    Vec3 _target{0.0f};
    // A move request is live in the crowd (false once stopped at the destination).
    bool _moving = false;
    // Where the last crowd step put the object; anything else means game code moved it.
    Vec3 _lastWritten{0.0f};
    Vec3 _velocity{0.0f};
    // The flat heading the object was last turned to by a step; zero until the first.
    Vec3 _heading{0.0f};
    float _remainingDistance = 0.0f;
    bool _warnedOffMesh = false;
    bool _joined = false;
    // Its place in the world's registration order, which every step keeps.
    std::uint64_t _order = 0;
    // In the world's list of agents on the mesh.
    bool _listed = false;
};

}  // namespace engine
