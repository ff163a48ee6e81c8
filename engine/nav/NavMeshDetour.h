#pragma once

#include "engine/nav/RecastHandles.h"

namespace engine {

/// The built mesh and its query object; shared by the mesh's own queries and the crowd.
struct NavMeshDetour {
    nav_detail::Owned<dtNavMesh> mesh;
    nav_detail::Owned<dtNavMeshQuery> query;
    dtQueryFilter allAreas;
};

}  // namespace engine
