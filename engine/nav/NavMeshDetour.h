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

    /// On one level, a grid over the tile's polygons on the ground plane: for each cell, the polygons whose
    /// bounds reach into it. A formation spread over several polygons finds the one under each member with
    /// a handful of tests instead of a search of the whole mesh.
    struct PolygonGrid {
        float minX = 0.0f;
        float minZ = 0.0f;
        float cellSize = 1.0f;
        int columns = 0;
        int rows = 0;
        /// The tile's reference base: a polygon's reference is `base | index`.
        dtPolyRef base = 0;
        /// Cell `c`'s polygons are `polygons[first[c]]` up to `polygons[first[c + 1]]`.
        std::vector<unsigned int> first;
        std::vector<unsigned int> polygons;
        /// Each polygon's bounds on the ground plane (min x, min z, max x, max z): most of a cell's
        /// polygons are passed over on these alone.
        std::vector<float> bounds;
    };
    PolygonGrid grid;

    /// Fills `flatHeight`, `oneLevel` and `grid` from the mesh.
    void FindFlatPolygons();
    void FillPolygonGrid(const dtMeshTile& tile);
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
