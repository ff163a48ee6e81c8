/*
 * Moves one walker at a time over the mesh surface without searching for a path. Place gives the
 * walker its polygon and point; Step or Brake then turns its last velocity into a short flat
 * displacement and hands it to MoveAlong, which keeps it on the surface and stores the movement
 * really made as the new velocity. State carried from step to step lives in the caller's walker,
 * so it must be placed before it is stepped.
 */
#include "engine/nav/NavDirectMover.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "engine/nav/NavMeshDetour.h"

namespace engine {
namespace {

// A step crosses a handful of polygons at most; the track's are large.
constexpr int kMaxVisited = 16;

}  // namespace

float NavDirectMover::GroundDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The search covers a box whose corners lie farther off than `reach`, so the distance is checked
// again: with reach 2, a nearest point off by (1.5, 0, 1.5) is 2.12 away and refused.
bool NavDirectMover::Place(const Vec3& point, float reach, Walker& walker) const {
    const float halfExtents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status =
        _detour.query->findNearestPoly(&point.x, halfExtents, &_detour.allAreas, &ref, nearest);
    if (dtStatusFailed(status) || ref == 0 ||
        glm::length(Vec3(nearest[0], nearest[1], nearest[2]) - point) > reach)
        return false;
    walker.polygon = ref;
    walker.position = Vec3(nearest[0], nearest[1], nearest[2]);
    walker.velocity = Vec3(0.0f);
    return true;
}

// Steers by changing the last velocity towards the wanted one by at most `acceleration * seconds`:
// at 8 over 0.1 s, a larger change is cut to 0.8.
float NavDirectMover::Step(const Goal& goal, float seconds, Walker& walker) const {
    const Vec3 from = walker.position;
    const Vec3 toTarget(goal.target.x - from.x, 0.0f, goal.target.z - from.z);
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
    // With a stopping distance of 0 or more, leaving here also keeps the later divisions by
    // `distance` and `seconds` away from zero. The negated test catches a NaN time too.
    if (distance <= goal.stopDistance || !(seconds > 0.0f)) {
        walker.velocity = Vec3(0.0f);
        return distance;
    }
    // Full speed until the last stretch, then in proportion, like a crowd agent arriving.
    const float wantedSpeed = goal.speed * std::min(1.0f, distance / std::max(goal.slowDownDistance, 1e-4f));
    const Vec3 wanted = toTarget * (wantedSpeed / distance);
    Vec3 change = wanted - Vec3(walker.velocity.x, 0.0f, walker.velocity.z);
    const float most = goal.acceleration * seconds;
    const float changeLength = glm::length(change);
    if (changeLength > most)
        change *= most / changeLength;
    const Vec3 velocity = Vec3(walker.velocity.x, 0.0f, walker.velocity.z) + change;
    Vec3 move = velocity * seconds;
    // Never past the target: the last step lands on it.
    if (glm::dot(move, move) > distance * distance)
        move = toTarget;
    // A failed move leaves the walker's position as it was, so the distance measured before still
    // holds.
    if (!MoveAlong(from + move, seconds, walker))
        return distance;
    return GroundDistance(walker.position, goal.target);
}

// Shortens the flat velocity without turning it: 3 units per second at acceleration 8 over 0.1 s
// becomes 2.2. A standing walker leaves at the guard, before the division by `speed`.
void NavDirectMover::Brake(float acceleration, float seconds, Walker& walker) const {
    const Vec3 flat(walker.velocity.x, 0.0f, walker.velocity.z);
    const float speed = glm::length(flat);
    const float slower = speed - acceleration * seconds;
    if (!(seconds > 0.0f) || !(slower > 0.0f)) {
        walker.velocity = Vec3(0.0f);
        return;
    }
    MoveAlong(walker.position + flat * (slower / speed) * seconds, seconds, walker);
}

// The lookup does not validate the polygon, so it has to be a live one; MoveAlong asks only after
// it got a height for it.
bool NavDirectMover::Inside(std::uint64_t polygon, const Vec3& point) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    _detour.mesh->getTileAndPolyByRefUnsafe(static_cast<dtPolyRef>(polygon), &tile, &poly);
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int count = poly->vertCount;
    for (int i = 0; i < count; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return dtPointInPolygon(&point.x, verts, count);
}

bool NavDirectMover::MoveAlong(const Vec3& end, float seconds, Walker& walker) const {
    const Vec3 from = walker.position;
    // Inside a flat polygon the surface walk ends at `end` itself on the same polygon, and the height
    // there is the polygon's: the same answer without the search.
    if (const float* height = _detour.FlatHeight(static_cast<dtPolyRef>(walker.polygon));
        height != nullptr && Inside(static_cast<dtPolyRef>(walker.polygon), end)) {
        walker.position = Vec3(end.x, *height, end.z);
        // Includes any change of height, which is why Step and Brake drop y before using it.
        walker.velocity = (walker.position - from) / seconds;
        return true;
    }
    const dtNavMeshQuery& query = *_detour.query;
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    const dtStatus status =
        query.moveAlongSurface(static_cast<dtPolyRef>(walker.polygon), &from.x, &end.x, &_detour.allAreas,
                               result, visited, &visitedCount, kMaxVisited);
    if (dtStatusFailed(status) || visitedCount == 0) {
        walker.velocity = Vec3(0.0f);
        return false;
    }
    // The surface walk does not settle the height, so y is looked up on the last polygon visited,
    // where the walk ended.
    const dtPolyRef polygon = visited[visitedCount - 1];
    float height = from.y;
    if (dtStatusSucceed(query.getPolyHeight(polygon, result, &height)))
        result[1] = height;
    walker.polygon = polygon;
    walker.position = Vec3(result[0], result[1], result[2]);
    walker.velocity = (walker.position - from) / seconds;
    return true;
}

}  // namespace engine
