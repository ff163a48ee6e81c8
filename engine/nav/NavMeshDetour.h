#pragma once

#include <vector>

#include "engine/nav/RecastHandles.h"

namespace engine {

/// The built mesh and its query object; shared by the mesh's own queries and the crowd.
struct NavMeshDetour {
    nav_detail::Owned<dtNavMesh> mesh;
    nav_detail::Owned<dtNavMeshQuery> query;
    dtQueryFilter allAreas;
    /// For each polygon of the mesh's one tile, the height of its surface where every vertex of the
    /// polygon and of its height detail stands at one height, else NaN. The track is flat: a walk that
    /// stays inside such a polygon needs no surface search and no height lookup.
    std::vector<float> flatHeight;
    /// Every polygon is flat, all at one height: one level, so a point strictly inside a polygon is over
    /// no other one.
    bool oneLevel = false;
    /// The polygon the last nearest-point search found; formations sample neighbouring points in a row.
    mutable dtPolyRef lastFound = 0;

    /// Fills `flatHeight` from the mesh.
    void FindFlatPolygons();
    /// The flat polygon's height, or null when the polygon is not flat (or not of the first tile).
    const float* FlatHeight(dtPolyRef ref) const {
        if (mesh->decodePolyIdTile(ref) != 0)
            return nullptr;
        const unsigned int index = mesh->decodePolyIdPoly(ref);
        if (index >= flatHeight.size() || flatHeight[index] != flatHeight[index])
            return nullptr;
        return &flatHeight[index];
    }
};

}  // namespace engine
