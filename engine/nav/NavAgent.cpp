/*
 * Ties a scene component to a navigation world and forwards its requests there. An agent registers
 * either in the constructor that takes a world or on its first Awake or OnEnable, enters that
 * world when enabled, and unregisters in its destructor. Number limits are enforced here before
 * the world is told of new parameters. The destination, motion and distance state is only read
 * here; NavWorld is a friend and can write it.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// NaN fails the comparison and infinity fails isfinite, so both become 0 just as a negative value
// does.
float NonNegative(float value, const char* field) {
    if (value >= 0.0f && std::isfinite(value)) {
        return value;
    }
    log::Warning("NavAgent: {} must be >= 0; using 0", field);
    return 0.0f;
}

}  // namespace

NavAgent::NavAgent(NavWorld& world) : _world(&world), _joined(true) {
    world.Register(*this);
}

void NavAgent::JoinEngineWorld() {
    if (_joined) {
        return;
    }
    // Set before the lookup, so an agent without an engine tries and warns once, although Awake
    // and OnEnable both call this.
    _joined = true;
    if (Engine* engine = GetEngine()) {
        _world = &engine->GetNav();
        _world->Register(*this);
    } else {
        log::Warning("NavAgent on '{}': made outside an engine without a navigation world; it will not move",
                     GetGameObject().GetName());
    }
}

void NavAgent::Awake() {
    JoinEngineWorld();
}

NavAgent::~NavAgent() {
    if (_world) {
        _world->Unregister(*this);
    }
}

void NavAgent::OnEnable() {
    JoinEngineWorld();
    if (_world) {
        _world->Enter(*this, GetTransform().Position());
    }
}

void NavAgent::OnDisable() {
    if (_world) {
        _world->ResetPath(*this);
        _world->Leave(*this);
    }
}

void NavAgent::OnDestroy() {
    if (_world) {
        _world->Leave(*this);
    }
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!_world) {
        if (!_warnedOffMesh) {
            log::Warning("NavAgent: SetDestination on an agent without a navigation world");
            _warnedOffMesh = true;
        }
        return false;
    }
    return _world->SetDestination(*this, target);
}

void NavAgent::ResetPath() {
    if (_world) {
        _world->ResetPath(*this);
    }
}

bool NavAgent::Warp(const Vec3& position) {
    if (!_world || !IsActiveAndEnabled()) {
        log::Warning("NavAgent: Warp needs an enabled agent in a navigation world");
        return false;
    }
    return _world->Enter(*this, position);
}

float NavAgent::RemainingDistance() const {
    return _hasDestination ? _remainingDistance : 0.0f;
}

bool NavAgent::HasReachedDestination() const {
    // No distance is measured here: a set destination with no live move request counts as reached
    // while on the mesh.
    return _hasDestination && IsOnNavMesh() && !_moving;
}

void NavAgent::SetStoppingDistance(float distance) {
    _stoppingDistance = NonNegative(distance, "stoppingDistance");
}

void NavAgent::SetParams(const NavAgentParams& params) {
    // Carries over the fields that need no check, such as steering; the checked ones are
    // overwritten below.
    _params = params;
    _params.speed = NonNegative(params.speed, "speed");
    _params.acceleration = NonNegative(params.acceleration, "acceleration");
    _params.radius = NonNegative(params.radius, "radius");
    _params.separationWeight = NonNegative(params.separationWeight, "separationWeight");
    _params.collisionQueryRange = NonNegative(params.collisionQueryRange, "collisionQueryRange");
    _params.pathOptimizationRange = NonNegative(params.pathOptimizationRange, "pathOptimizationRange");
    // Written as a negation so that NaN also falls back to 2.
    if (!(params.height > 0.0f)) {
        log::Warning("NavAgent: height must be > 0; using 2");
        _params.height = 2.0f;
    }
    if (_world) {
        _world->ApplyParams(*this);
    }
}

void NavAgent::SetSpeed(float speed) {
    // Goes through SetParams so the new speed is checked and passed to the world.
    NavAgentParams params = _params;
    params.speed = speed;
    SetParams(params);
}

}  // namespace engine
