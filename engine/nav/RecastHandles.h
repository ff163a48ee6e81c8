/*
 * Ties each Recast and Detour object to the library's own free function, so that a unique_ptr can
 * own it and release it on every way out.
 */
#pragma once

// Owners for the navigation library's objects; included only by the navigation sources.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

namespace engine::nav_detail {

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Fill it from the library's alloc functions; memory from plain new would not match these free
// calls.
template <typename T>
using Owned = std::unique_ptr<T, RecastDeleter>;

}  // namespace engine::nav_detail
