/*
 * Keeps game agents walking on a navigation mesh, either as members of a Detour crowd or as direct
 * walkers moved one by one. Registered agents stay in _agents whether or not they stand on the
 * mesh; _onMesh holds those that do, in registration order. A _crowdIndex of 0 or more marks a
 * crowd member and a nonzero _polygon a direct walker. Once Build has made a mesh, Update moves
 * the agents and writes their positions to their objects, keeping each in _lastWritten so the next
 * step can tell when game code moved the object.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDirectMover.h"
#include "engine/nav/NavMeshDetour.h"
#include "engine/nav/RecastHandles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Closer than this counts as arrived even with a stopping distance of 0; the crowd only creeps the
// last stretch.
constexpr float kArriveTolerance = 0.01f;
// Moves of the object smaller than this are float noise from writing the position back.
constexpr float kTeleportTolerance = 1e-4f;
// Headings closer than this cosine (about a twentieth of a degree) turn the object alike.
constexpr float kSameHeading = 0.9999996f;

Vec3 ToVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

// Default stream formatting drops trailing zeros, so 2.0f reads as 2 in a log line.
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Describe(const Vec3& p) {
    std::ostringstream out;
    out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
    return out.str();
}

std::string NameOf(const NavAgent& agent) {
    std::string name(1, '\'');
    name.append(agent.GetGameObject().GetName()).push_back('\'');
    return name;
}

// The integer settings are clamped before they are narrowed to a byte, and 32 divisions and 4
// rings are the most Detour's sampling pattern holds. Detour divides by the horizon time, so it is
// kept above zero.
dtObstacleAvoidanceParams ToDetour(const NavAvoidanceParams& in) {
    dtObstacleAvoidanceParams out{};
    out.velBias = in.velocityBias;
    out.weightDesVel = in.desiredVelocityWeight;
    out.weightCurVel = in.currentVelocityWeight;
    out.weightSide = in.sideWeight;
    out.weightToi = in.timeToImpactWeight;
    out.horizTime = std::max(in.horizonTime, 0.01f);
    out.gridSize = 33;
    out.adaptiveDivs = static_cast<unsigned char>(std::clamp(in.adaptiveDivisions, 1, 32));
    out.adaptiveRings = static_cast<unsigned char>(std::clamp(in.adaptiveRings, 1, 4));
    out.adaptiveDepth = static_cast<unsigned char>(std::clamp(in.adaptiveDepth, 1, 8));
    return out;
}

dtCrowdAgentParams ToDetour(const NavAgentParams& in, float maxRadius, void* owner) {
    dtCrowdAgentParams out{};
    // The crowd is set up for agents up to maxRadius, so a larger agent is placed with that radius
    // instead.
    out.radius = std::min(in.radius, maxRadius);
    out.height = in.height;
    out.maxAcceleration = in.acceleration;
    out.maxSpeed = in.speed;
    // Ranges left at 0 follow the radius: 0.5 gives a query range of 6 and an optimization range
    // of 15. The floor keeps them useful for tiny agents: a radius of 0.01 still gives 0.6 and
    // 1.5.
    const float reach = std::max(out.radius, 0.05f);
    out.collisionQueryRange = in.collisionQueryRange > 0.0f ? in.collisionQueryRange : reach * 12.0f;
    out.pathOptimizationRange = in.pathOptimizationRange > 0.0f ? in.pathOptimizationRange : reach * 30.0f;
    out.separationWeight = in.separationWeight;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (in.avoidance != NavAvoidanceQuality::None) {
        out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // An enum value of 1 selects slot 0, which CreateCrowd fills from the first entry of
        // _settings.avoidance.
        out.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(in.avoidance) - 1);
    }
    if (in.separationWeight > 0.0f) {
        out.updateFlags |= DT_CROWD_SEPARATION;
    }
    // The same filter slot that SetDestination passes on when it slides a path's end.
    out.queryFilterType = 0;
    out.userData = owner;
    return out;
}

// Replaces out-of-range values with usable ones and warns, so the rest of the class reads these
// four without testing them. The negated comparisons also catch NaN, which would slip past a plain
// `<= 0`.
NavCrowdSettings Checked(const NavCrowdSettings& in) {
    NavCrowdSettings out = in;
    if (out.maxAgents < 1) {
        log::Warning("NavWorld: maxAgents {} is below 1; using 1", in.maxAgents);
        out.maxAgents = 1;
    }
    if (!(out.maxAgentRadius > 0.0f)) {
        log::Warning("NavWorld: maxAgentRadius must be > 0; using 1");
        out.maxAgentRadius = 1.0f;
    }
    if (!(out.placementDistance > 0.0f)) {
        log::Warning("NavWorld: placementDistance must be > 0; using 2");
        out.placementDistance = 2.0f;
    }
    if (!(out.retargetDistance >= 0.0f)) {
        log::Warning("NavWorld: retargetDistance must be >= 0; using 0");
        out.retargetDistance = 0.0f;
    }
    return out;
}

}  // namespace

// The Detour crowd keeps a pointer to the mesh given to init, so it has to be destroyed before
// that mesh is replaced or cleared.
struct NavWorld::Crowd {
    nav_detail::Owned<dtCrowd> crowd;
};

NavWorld::NavWorld(const NavCrowdSettings& settings) : _settings(Checked(settings)) {}

NavWorld::~NavWorld() {
    _crowd.reset();
    // Agents may outlive the world, so each is put back to an off-mesh state with no world to
    // call. The crowd is already gone, so no slots need freeing one by one.
    for (NavAgent* agent : _agents) {
        agent->_world = nullptr;
        agent->_crowdIndex = -1;
        agent->_polygon = 0;
        agent->_moving = false;
        agent->_velocity = Vec3(0.0f);
        agent->_listed = false;
    }
}

bool NavWorld::Build(const NavMeshBuildInput& input) {
    // Agents leave while the old crowd still exists, since Detach frees their slots in it, and the
    // crowd goes before the mesh it points to. Leave changes _onMesh but not _agents, so the loop
    // may call it. If the build fails, everyone stays registered but off the mesh.
    for (NavAgent* agent : _agents) {
        Leave(*agent);
    }
    _crowd.reset();
    if (!_mesh.Build(input)) {
        return false;
    }
    CreateCrowd();
    PlaceActiveAgents();
    return true;
}

// Registrations and destinations are kept, so a later Build puts the active agents back and they
// resume their walks.
void NavWorld::Clear() {
    for (NavAgent* agent : _agents) {
        Leave(*agent);
    }
    _crowd.reset();
    _mesh.Clear();
}

bool NavWorld::SamplePosition(const Vec3& point, float maxDistance, Vec3& out) const {
    return _mesh.SamplePosition(point, maxDistance, out);
}

void NavWorld::SetCrowdSettings(const NavCrowdSettings& settings) {
    // The agent limit and largest radius are fixed when a crowd is set up, so new settings need a
    // new crowd. Direct walkers are taken off and placed again too, which stops them for a moment.
    for (NavAgent* agent : _agents) {
        Leave(*agent);
    }
    _crowd.reset();
    _settings = Checked(settings);
    CreateCrowd();
    PlaceActiveAgents();
}

int NavWorld::CrowdAgentCount() const {
    // Direct walkers count as well, since Enter lists both kinds.
    return static_cast<int>(_onMesh.size());
}

void NavWorld::CreateCrowd() {
    if (!_mesh.IsBuilt()) {
        return;
    }
    auto crowd = std::make_unique<Crowd>();
    crowd->crowd.reset(dtAllocCrowd());
    // On failure _crowd stays null: EnterCrowd then refuses agents, while direct walkers can still
    // enter because they need only the mesh.
    if (!crowd->crowd ||
        !crowd->crowd->init(_settings.maxAgents, _settings.maxAgentRadius, _mesh.Detour()->mesh.get())) {
        log::Error("NavWorld: could not set up a crowd of {} agents; agents stay off the mesh",
                   _settings.maxAgents);
        return;
    }
    // With libraryAvoidance set, nothing is written and the presets made by Detour's init stay in
    // force.
    for (int i = 0; i < static_cast<int>(_settings.avoidance.size()) && !_settings.libraryAvoidance; ++i) {
        const dtObstacleAvoidanceParams params = ToDetour(_settings.avoidance[i]);
        crowd->crowd->setObstacleAvoidanceParams(i, &params);
    }
    _crowd = std::move(crowd);
}

void NavWorld::PlaceActiveAgents() {
    // Goes in registration order, so when the crowd is too small the agents registered first get
    // the places.
    for (NavAgent* agent : _agents) {
        if (agent->IsActiveAndEnabled()) {
            Enter(*agent, agent->GetTransform().Position());
        }
    }
}

void NavWorld::Register(NavAgent& agent) {
    // Orders only grow and are not reused, which gives List and Unlist a unique sort key.
    // Registering does not place the agent; that takes Enter.
    agent._order = _nextOrder++;
    agent._listed = false;
    _agents.push_back(&agent);
    // Room for every registered agent on the mesh at once, so that showing a pool's member in play takes
    // nothing from the heap; grown as the agents' own list grows, not one by one.
    _onMesh.reserve(_agents.capacity());
    _stepping.reserve(_agents.capacity());
}

void NavWorld::List(NavAgent& agent) {
    if (agent._listed)
        return;
    agent._listed = true;
    // Keeps the list sorted whatever the order of entering, so agents are stepped in a stable
    // order. With orders 2, 5 and 9 listed, an agent of order 7 goes in before 9.
    const auto place =
        std::lower_bound(_onMesh.begin(), _onMesh.end(), agent._order,
                         [](const NavAgent* a, std::uint64_t order) { return a->_order < order; });
    _onMesh.insert(place, &agent);
}

void NavWorld::Unlist(NavAgent& agent) {
    if (!agent._listed)
        return;
    agent._listed = false;
    const auto place =
        std::lower_bound(_onMesh.begin(), _onMesh.end(), agent._order,
                         [](const NavAgent* a, std::uint64_t order) { return a->_order < order; });
    if (place != _onMesh.end() && *place == &agent)
        _onMesh.erase(place);
}

void NavWorld::Unregister(NavAgent& agent) {
    // Frees the crowd slot and the place in _onMesh first, so no list keeps a pointer to an agent
    // that is about to go.
    Leave(agent);
    _agents.erase(std::remove(_agents.begin(), _agents.end(), &agent), _agents.end());
}

// Also re-places an agent that is already on the mesh. Velocity, heading and path are dropped, but
// the destination is kept and taken up again from the new position.
bool NavWorld::Enter(NavAgent& agent, const Vec3& position) {
    // Off and on again keeps its place in the list: game code moves whole crowds at once.
    Detach(agent);
    const bool entered = agent._params.steering == NavSteering::Direct ? EnterDirect(agent, position)
                                                                       : EnterCrowd(agent, position);
    if (entered) {
        List(agent);
    } else {
        Unlist(agent);
    }
    return entered;
}

bool NavWorld::EnterCrowd(NavAgent& agent, const Vec3& position) {
    if (!_crowd) {
        return false;
    }
    NavMeshDetour& detour = *_mesh.Detour();
    const float reach = _settings.placementDistance;
    const float halfExtents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status =
        detour.query->findNearestPoly(&position.x, halfExtents, &detour.allAreas, &ref, nearest);
    // The search covers a cube, whose corners lie farther away than `reach`, so the distance is
    // tested too. With a reach of 2, ground offset by 1.5 on two axes is inside the cube but 2.12
    // away, and is refused.
    if (dtStatusFailed(status) || ref == 0 || Distance(ToVec3(nearest), position) > reach) {
        // Warned once, then silent until the agent has been placed again, so retrying each frame
        // does not flood the log.
        if (!agent._warnedOffMesh) {
            log::Warning("NavAgent on {}: no walkable ground within {} of {}; it stays off the mesh",
                         NameOf(agent), Num(reach), Describe(position));
            agent._warnedOffMesh = true;
        }
        return false;
    }
    const dtCrowdAgentParams params = ToDetour(agent._params, _settings.maxAgentRadius, &agent);
    const int index = _crowd->crowd->addAgent(nearest, &params);
    if (index < 0) {
        if (!agent._warnedOffMesh) {
            log::Warning("NavAgent on {}: the crowd is full (maxAgents {}); it stays off the mesh",
                         NameOf(agent), _settings.maxAgents);
            agent._warnedOffMesh = true;
        }
        return false;
    }
    agent._crowdIndex = index;
    agent._warnedOffMesh = false;
    Transform& transform = agent.GetTransform();
    transform.SetPosition(ToVec3(nearest));
    // Read back rather than copied from `nearest`: passing through parent transforms can round the
    // value, and Update compares against what the object reports.
    agent._lastWritten = transform.Position();
    // A destination set before the agent was taken off survives, so its path is requested again
    // unless the agent already stands close enough.
    if (agent._hasDestination) {
        agent._remainingDistance = Distance(agent._lastWritten, agent._target);
        if (agent._remainingDistance > std::max(agent._stoppingDistance, kArriveTolerance)) {
            RequestPath(agent);
        }
    }
    return true;
}

void NavWorld::Leave(NavAgent& agent) {
    Detach(agent);
    Unlist(agent);
}

// Takes the agent off the mesh but leaves its destination and its place in _onMesh alone. Callers
// that drop the crowd must do this first, while the slot can still be freed.
void NavWorld::Detach(NavAgent& agent) {
    if (agent._crowdIndex >= 0 && _crowd) {
        _crowd->crowd->removeAgent(agent._crowdIndex);
    }
    agent._crowdIndex = -1;
    agent._polygon = 0;
    agent._moving = false;
    agent._velocity = Vec3(0.0f);
    // Whatever turned the object meanwhile, the next step faces it where it walks.
    agent._heading = Vec3(0.0f);
}

// The velocity is left as it is: a direct walker then brakes over the next steps, and a crowd
// member stays in the crowd without a target.
void NavWorld::ResetPath(NavAgent& agent) {
    if (agent._moving && agent._crowdIndex >= 0 && _crowd) {
        _crowd->crowd->resetMoveTarget(agent._crowdIndex);
    }
    agent._moving = false;
    agent._hasDestination = false;
    agent._remainingDistance = 0.0f;
}

void NavWorld::ApplyParams(NavAgent& agent) {
    // A change of steering moves the agent between the crowd and the direct walkers, where it stands.
    const bool direct = agent._params.steering == NavSteering::Direct;
    // Enter reads the parameters afresh, so nothing more needs passing on here. A direct walker
    // whose steering is unchanged needs nothing either, as StepDirect reads _params at every step.
    if ((direct && agent._crowdIndex >= 0) || (!direct && agent._polygon != 0)) {
        Enter(agent, agent.GetTransform().Position());
        return;
    }
    if (agent._crowdIndex < 0 || !_crowd) {
        return;
    }
    const dtCrowdAgentParams params = ToDetour(agent._params, _settings.maxAgentRadius, &agent);
    _crowd->crowd->updateAgentParameters(agent._crowdIndex, &params);
}

// The caller must have checked that the crowd exists and the agent has a slot in it. The target is
// looked up again because Detour wants its polygon as well as the point. The request is only
// queued here; the path is planned during later crowd updates.
bool NavWorld::RequestPath(NavAgent& agent) {
    NavMeshDetour& detour = *_mesh.Detour();
    const float reach = _settings.placementDistance;
    const float halfExtents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    detour.query->findNearestPoly(&agent._target.x, halfExtents, &detour.allAreas, &ref, nearest);
    if (ref == 0 || !_crowd->crowd->requestMoveTarget(agent._crowdIndex, ref, nearest)) {
        return false;
    }
    ++_pathRequests;
    agent._moving = true;
    return true;
}

bool NavWorld::SetDestination(NavAgent& agent, const Vec3& target) {
    if (agent._polygon != 0) {
        return SetDirectDestination(agent, target);
    }
    if (agent._crowdIndex < 0 || !_crowd) {
        if (!agent._warnedOffMesh) {
            log::Warning("NavAgent on {}: SetDestination needs the agent on a navigation mesh",
                         NameOf(agent));
            agent._warnedOffMesh = true;
        }
        return false;
    }
    // Compared with the point asked for, not the snapped one, so repeating the same call each
    // frame costs no mesh search.
    if (agent._hasDestination && math::Approximately(target, agent._destination)) {
        return true;
    }
    Vec3 snapped;
    // A target with no ground near it is refused before anything changes, so the agent keeps its
    // earlier destination.
    if (!_mesh.SamplePosition(target, _settings.placementDistance, snapped)) {
        return false;
    }
    // Saved before being overwritten: the drift test below measures from the old target. With a
    // retargetDistance of 0.5, a target that moved 0.3 slides the path's end, while one that moved
    // 0.8 asks for a new path.
    const Vec3 previousTarget = agent._target;
    const bool wasMoving = agent._moving;
    agent._hasDestination = true;
    agent._destination = target;
    agent._target = snapped;

    dtCrowd& crowd = *_crowd->crowd;
    dtCrowdAgent& crowdAgent = *crowd.getEditableAgent(agent._crowdIndex);
    const Vec3 position = ToVec3(crowdAgent.npos);
    const float distance = Distance(position, snapped);
    // Already there: standing still costs nothing, however often it is asked for.
    if (distance <= std::max(agent._stoppingDistance, kArriveTolerance)) {
        if (wasMoving) {
            crowd.resetMoveTarget(agent._crowdIndex);
            agent._moving = false;
        }
        agent._remainingDistance = distance;
        return true;
    }
    // A target that drifts a little slides the end of the current path over the ground.
    if (wasMoving && crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID && !crowdAgent.partial &&
        Distance(snapped, previousTarget) <= _settings.retargetDistance) {
        dtPathCorridor& corridor = crowdAgent.corridor;
        // The slide stays on the surface and can be stopped by an edge. It is accepted only when
        // it ends within the arrival tolerance on the ground plane; otherwise a full path is
        // requested below.
        if (corridor.moveTargetPosition(&snapped.x, _mesh.Detour()->query.get(), crowd.getFilter(0))) {
            const Vec3 end = ToVec3(corridor.getTarget());
            if (glm::length(Vec2(end.x - snapped.x, end.z - snapped.z)) <= kArriveTolerance) {
                // The crowd keeps its own copy of the target beside the corridor, so both are set
                // to the same end.
                crowdAgent.targetRef = corridor.getLastPoly();
                std::copy(corridor.getTarget(), corridor.getTarget() + 3, crowdAgent.targetPos);
                return true;
            }
        }
    }
    return RequestPath(agent);
}

void NavWorld::Update(float scaledDelta) {
    // A paused game, with a delta of 0, moves nothing; NaN is turned away as well.
    if (!_mesh.IsBuilt() || !(scaledDelta > 0.0f)) {
        return;
    }
    // Objects that game code moved since the last step (spawned, re-formed) jump there.
    int inCrowd = 0;
    // Walks a copy, because Enter can add agents to _onMesh or remove them while the loop runs.
    _stepping.assign(_onMesh.begin(), _onMesh.end());
    for (NavAgent* agent : _stepping) {
        if (!agent->IsOnNavMesh()) {
            continue;
        }
        const Vec3 now = agent->GetTransform().Position();
        if (Distance(now, agent->_lastWritten) > kTeleportTolerance) {
            Enter(*agent, now);
        }
        if (agent->_crowdIndex >= 0) {
            ++inCrowd;
        }
    }
    if (_crowd && inCrowd > 0) {
        // One call moves the whole crowd, so every teleport must be settled before it and results
        // are read only after it.
        _crowd->crowd->update(scaledDelta, nullptr);
    }
    // The list itself can be walked here, since neither ReadBack nor StepDirect enters or removes
    // agents. Those that failed to re-enter above are already gone from it.
    for (NavAgent* agent : _onMesh) {
        if (agent->_crowdIndex >= 0) {
            ReadBack(*agent);
        } else if (agent->_polygon != 0) {
            StepDirect(*agent, scaledDelta);
        }
    }
}

// Facing comes from agent._velocity, so callers set the new velocity before calling.
void NavWorld::WriteBack(NavAgent& agent, const Vec3& position) {
    Transform& transform = agent.GetTransform();
    transform.SetPosition(position);
    agent._lastWritten = transform.Position();
    if (agent._params.updateRotation) {
        const Vec3 flat(agent._velocity.x, 0.0f, agent._velocity.z);
        // Squared speed: below 0.001 units per second the direction is mostly noise, so the object
        // keeps its facing.
        if (glm::dot(flat, flat) > 1e-6f) {
            // A formation runs straight for seconds on end: the same heading needs no new rotation.
            const Vec3 heading = glm::normalize(flat);
            // Compared with the last heading applied, not the last step's, so a slow turn adds up
            // until it shows. After Detach the stored heading is zero, the dot product is 0 and
            // the first step turns the object.
            if (glm::dot(heading, agent._heading) < kSameHeading) {
                transform.SetRotation(math::LookRotation(heading));
                agent._heading = heading;
            }
        }
    }
}

bool NavWorld::EnterDirect(NavAgent& agent, const Vec3& position) {
    if (!_mesh.IsBuilt()) {
        return false;
    }
    NavDirectMover::Walker walker;
    const float reach = _settings.placementDistance;
    if (!NavDirectMover(*_mesh.Detour()).Place(position, reach, walker)) {
        if (!agent._warnedOffMesh) {
            log::Warning("NavAgent on {}: no walkable ground within {} of {}; it stays off the mesh",
                         NameOf(agent), Num(reach), Describe(position));
            agent._warnedOffMesh = true;
        }
        return false;
    }
    // A nonzero polygon is what makes the rest of the class treat this agent as a direct walker.
    agent._polygon = walker.polygon;
    agent._warnedOffMesh = false;
    WriteBack(agent, walker.position);
    if (agent._hasDestination) {
        agent._remainingDistance = NavDirectMover::GroundDistance(agent._lastWritten, agent._target);
        // There is no path to request: setting _moving is enough for StepDirect to walk it from
        // the next step.
        agent._moving = agent._remainingDistance > std::max(agent._stoppingDistance, kArriveTolerance);
    }
    return true;
}

bool NavWorld::SetDirectDestination(NavAgent& agent, const Vec3& target) {
    if (agent._hasDestination && math::Approximately(target, agent._destination)) {
        return true;
    }
    agent._hasDestination = true;
    agent._destination = target;
    // The point is kept as asked, without snapping it to the mesh, so unlike the crowd case this
    // accepts any target.
    agent._target = target;
    agent._remainingDistance = NavDirectMover::GroundDistance(agent._lastWritten, target);
    agent._moving = agent._remainingDistance > std::max(agent._stoppingDistance, kArriveTolerance);
    return true;
}

void NavWorld::StepDirect(NavAgent& agent, float scaledDelta) {
    // The step works on a copy of the agent's state. Polygon, velocity and position must all be
    // copied back together, since the polygon has to be the one under the position.
    NavDirectMover::Walker walker{agent._polygon, agent._lastWritten, agent._velocity};
    if (!agent._moving) {
        // Told to stop where it runs, it brakes as a crowd agent would, rather than halting dead.
        if (agent._velocity == Vec3(0.0f)) {
            return;
        }
        NavDirectMover(*_mesh.Detour()).Brake(agent._params.acceleration, scaledDelta, walker);
        agent._polygon = walker.polygon;
        agent._velocity = walker.velocity;
        WriteBack(agent, walker.position);
        return;
    }
    NavDirectMover::Goal goal;
    goal.target = agent._target;
    goal.speed = agent._params.speed;
    goal.acceleration = agent._params.acceleration;
    goal.stopDistance = std::max(agent._stoppingDistance, kArriveTolerance);
    // A radius of 0.5 gives a slow-down distance of 1.
    goal.slowDownDistance = std::max(agent._params.radius * 2.0f, kArriveTolerance);
    const float remaining = NavDirectMover(*_mesh.Detour()).Step(goal, scaledDelta, walker);
    agent._polygon = walker.polygon;
    agent._velocity = walker.velocity;
    agent._remainingDistance = remaining;
    WriteBack(agent, walker.position);
    if (remaining <= goal.stopDistance) {
        // Slowed to a crawl on the way in, it stands where it arrived.
        agent._moving = false;
        // Cleared after WriteBack, so the last step still turns the object the way it walked. With
        // zero velocity the next StepDirect returns at once.
        agent._velocity = Vec3(0.0f);
    }
}

void NavWorld::ReadBack(NavAgent& agent) {
    dtCrowd& crowd = *_crowd->crowd;
    const dtCrowdAgent& crowdAgent = *crowd.getAgent(agent._crowdIndex);
    const Vec3 position = ToVec3(crowdAgent.npos);
    // Set before WriteBack, which faces the object along it.
    agent._velocity = ToVec3(crowdAgent.vel);
    WriteBack(agent, position);

    if (!agent._hasDestination) {
        agent._remainingDistance = 0.0f;
        return;
    }
    // While the path is still being planned there are no corners to add up, so the straight
    // distance to the target stands in.
    if (!agent._moving || crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        agent._remainingDistance = Distance(position, agent._target);
        return;
    }
    // Adds the legs through the corners ahead. From (0, 0, 0) by corners (3, 0, 0) and (3, 0, 4)
    // it gives 7, where the straight line would give 5.
    float remaining = 0.0f;
    Vec3 previous = position;
    for (int i = 0; i < crowdAgent.ncorners; ++i) {
        const Vec3 corner = ToVec3(&crowdAgent.cornerVerts[i * 3]);
        remaining += Distance(previous, corner);
        previous = corner;
    }
    // Detour keeps only the next few corners, so the last one may not be the end of the path. The
    // rest is then added as one straight leg, which can fall short of the true length.
    const bool endInSight =
        crowdAgent.ncorners > 0 && (crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endInSight) {
        remaining += Distance(previous, ToVec3(crowdAgent.corridor.getTarget()));
    }
    // A partial path stops where the mesh lets it, so the gap to the real target is added.
    if (crowdAgent.partial) {
        remaining += Distance(ToVec3(crowdAgent.corridor.getTarget()), agent._target);
    }
    agent._remainingDistance = remaining;
    // The end of a partial path does not count as arrival. On a full one the crowd's target is
    // dropped but _hasDestination stays, so asking for the same point again does nothing.
    if (!crowdAgent.partial && remaining <= std::max(agent._stoppingDistance, kArriveTolerance)) {
        crowd.resetMoveTarget(agent._crowdIndex);
        agent._moving = false;
    }
}

}  // namespace engine
