/*
 * Turns a list of boxes into a single-tile Detour navigation mesh and answers position queries on
 * it. Build checks the input, then takes the packed mesh from memory, from the mesh file or from a
 * full Recast voxelisation, and each way ends in Adopt, which sets up mesh and query and replaces
 * the current ones. Adopt also records which polygons are flat; when the whole mesh lies on one
 * level, a grid over its polygons lets SamplePosition answer without Detour's search. The last
 * polygon found is shared between the sampling methods as a hint for the next call.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshDetour.h"
#include "engine/nav/NavMeshFile.h"

namespace engine {
namespace {

using nav_detail::Owned;

// The one flag a usable polygon carries. A Detour filter passes a polygon only if it shares a flag
// with the include mask, so a polygon with none is invisible to queries.
constexpr unsigned short kWalkFlag = 0x01;
// Detour polygons hold at most six vertices, and packing refuses a mesh made with more.
constexpr int kMaxVertsPerPoly = 6;
// Size of the node pool a query may use; a search that runs out of nodes ends early with a partial
// result.
constexpr int kMaxQueryNodes = 2048;
// A single tile stores vertices in 16-bit cell units; keep well inside that and inside memory.
constexpr long long kMaxCells = 16'000'000;
constexpr int kMaxGridSide = 60'000;

// Keeps the last error the builder reported so the one failure line can name it.
class BuildContext : public rcContext {
public:
    // Logging has to stay on, since Recast reaches doLog only while it is enabled; the timers are
    // not read here and are switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }
    const std::string& LastError() const { return _lastError; }

protected:
    // A later error replaces an earlier one, while warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            _lastError.assign(msg, static_cast<size_t>(len));
        }
    }

private:
    std::string _lastError;
};

// Prints a float in short form, 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Returns false in every case so that a failing step can log and leave Build in one statement.
bool Fail(const std::string& why) {
    log::Error("NavMesh: build failed: {}", why);
    return false;
}

// Adds the builder's own message in brackets when there is one, and otherwise gives just the
// step's name.
std::string Where(const BuildContext& ctx, const char* step) {
    return ctx.LastError().empty() ? std::string(step) : std::string(step) + " (" + ctx.LastError() + ")";
}

// Returns the first problem found, or an empty string for usable input. It has to run before
// anything else in Build, because the cell sizes are divisors there and NaN would break the
// comparison with kept inputs.
std::string CheckInput(const NavMeshBuildInput& in) {
    if (in.walkables.empty()) {
        return "no walkable pieces given";
    }
    auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(in.cellSize) || in.cellSize <= 0.0f) {
        return "cellSize must be > 0";
    }
    if (!finite(in.cellHeight) || in.cellHeight <= 0.0f) {
        return "cellHeight must be > 0";
    }
    if (!finite(in.agentRadius) || in.agentRadius < 0.0f) {
        return "agentRadius must be >= 0";
    }
    if (!finite(in.agentHeight) || in.agentHeight <= 0.0f) {
        return "agentHeight must be > 0";
    }
    if (!finite(in.maxClimb) || in.maxClimb < 0.0f) {
        return "maxClimb must be >= 0";
    }
    if (!finite(in.maxSlopeDegrees) || in.maxSlopeDegrees < 0.0f || in.maxSlopeDegrees > 90.0f) {
        return "maxSlopeDegrees must be within 0..90";
    }
    if (!finite(in.maxEdgeLength) || in.maxEdgeLength < 0.0f) {
        return "maxEdgeLength must be >= 0";
    }
    if (!finite(in.minRegionArea) || in.minRegionArea < 0.0f) {
        return "minRegionArea must be >= 0";
    }
    for (size_t i = 0; i < in.walkables.size(); ++i) {
        const NavBox& b = in.walkables[i];
        const std::string name = "walkable piece " + std::to_string(i);
        for (int a = 0; a < 3; ++a) {
            if (!finite(b.min[a]) || !finite(b.max[a])) {
                return name + " has a coordinate that is not a number";
            }
            // Equal values are allowed, so a flat quad passes.
            if (b.min[a] > b.max[a]) {
                return name + " has min above max";
            }
        }
        if (b.area < 0 || b.area > RC_WALKABLE_AREA - 1) {
            return name + " has area " + std::to_string(b.area) + ", outside 0..62";
        }
    }
    return {};
}

// Twelve triangles per box; only the two of the top face are walkable, the rest make it solid.
void AppendBox(const NavBox& b, std::vector<float>& verts, std::vector<int>& tris,
               std::vector<unsigned char>& areas) {
    // Index of this box's first corner in the shared vertex list; the face table counts from 0 and
    // is shifted by it.
    const int base = static_cast<int>(verts.size() / 3);
    // Builds corners by bits: corner 5 (binary 101) gets x max, y min and z max.
    for (int i = 0; i < 8; ++i) {
        verts.push_back((i & 1) ? b.max.x : b.min.x);
        verts.push_back((i & 2) ? b.max.y : b.min.y);
        verts.push_back((i & 4) ? b.max.z : b.min.z);
    }
    // Corner index bits: 1 = x max, 2 = y max, 4 = z max.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // top
        {0, 1, 5, 4},  // bottom
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    // Shifted up by one because Recast keeps 0 for unwalkable: area 0 is stored as 1, and 62 as
    // 63, the highest area there is. The areas in the finished mesh are therefore one above those
    // of the boxes.
    const auto topArea = static_cast<unsigned char>(b.area + 1);
    for (int f = 0; f < 6; ++f) {
        const int* q = kFaces[f];
        const unsigned char area = f == 0 ? topArea : RC_NULL_AREA;
        // Splits the quad along its first diagonal into two triangles, which is why the area is
        // pushed twice below. Build takes the number of areas as the number of triangles, so the
        // two lists must stay in step.
        for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) {
            tris.push_back(base + t);
        }
        areas.push_back(area);
        areas.push_back(area);
    }
}

bool SameBox(const NavBox& a, const NavBox& b) {
    return a.min == b.min && a.max == b.max && a.area == b.area;
}

// Compares exactly and in order, so the same boxes listed differently count as new ground. A build
// setting added to the input has to be compared here as well, or a mesh made with another value
// would be reused.
bool SameInput(const NavMeshBuildInput& a, const NavMeshBuildInput& b) {
    return a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.agentRadius == b.agentRadius &&
           a.agentHeight == b.agentHeight && a.maxClimb == b.maxClimb &&
           a.maxSlopeDegrees == b.maxSlopeDegrees && a.maxEdgeLength == b.maxEdgeLength &&
           a.minRegionArea == b.minRegionArea &&
           std::equal(a.walkables.begin(), a.walkables.end(), b.walkables.begin(), b.walkables.end(),
                      SameBox);
}

}  // namespace

// Finds the polygons whose every point has the same height, which lets callers skip the height
// lookup. Only tile 0 is examined, as Build packs everything into one tile. Needs an initialised
// mesh, so Adopt calls it after init.
void NavMeshDetour::FindFlatPolygons() {
    flatHeight.clear();
    const dtNavMesh& navMesh = *mesh;
    const dtMeshTile* tile = navMesh.getTile(0);
    if (tile == nullptr || tile->header == nullptr)
        return;
    // NaN marks a polygon as not flat until it is proven flat below.
    flatHeight.assign(static_cast<std::size_t>(tile->header->polyCount), std::nanf(""));
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0)
            continue;
        const float height = tile->verts[poly.verts[0] * 3 + 1];
        bool flat = true;
        for (int v = 1; v < poly.vertCount && flat; ++v)
            flat = tile->verts[poly.verts[v] * 3 + 1] == height;
        // Level corners are not enough: the detail mesh may add vertices inside the polygon at
        // other heights, so these have to match exactly too.
        const dtPolyDetail& detail = tile->detailMeshes[i];
        for (unsigned int v = 0; v < detail.vertCount && flat; ++v)
            flat = tile->detailVerts[(detail.vertBase + v) * 3 + 1] == height;
        if (flat)
            flatHeight[static_cast<std::size_t>(i)] = height;
    }
    // NaN equals nothing, itself included, so a single uneven polygon is enough to make this
    // false. Heights 0, 0, 0 give true; 0, 0, 0.2 or 0, NaN, 0 give false.
    oneLevel = !flatHeight.empty() && std::all_of(flatHeight.begin(), flatHeight.end(),
                                                  [&](float h) { return h == flatHeight.front(); });
    // Reset first so that a mesh with several levels does not keep an older grid.
    grid = PolygonGrid{};
    if (oneLevel) {
        FillPolygonGrid(*tile);
        // The reference of polygon 0 in this tile; OR-ing in a polygon's index gives that
        // polygon's reference.
        grid.base = navMesh.getPolyRefBase(tile);
    }
}

// Builds a lookup from a ground cell to the polygons that may cover it. The first pass finds each
// polygon's rectangle seen from above, the second enters the polygon in every cell its rectangle
// touches, and the lists are then packed into one array. A listed polygon is only a candidate; the
// exact test is left to the sampling.
void NavMeshDetour::FillPolygonGrid(const dtMeshTile& tile) {
    const int polyCount = tile.header->polyCount;
    // Four floats per polygon: min x, min z, max x, max z.
    std::vector<float> bounds(static_cast<std::size_t>(polyCount) * 4);
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxZ = maxX;
    for (int i = 0; i < polyCount; ++i) {
        const dtPoly& poly = tile.polys[i];
        float* b = &bounds[static_cast<std::size_t>(i) * 4];
        // Starts inside out so that the first vertex replaces every value. A polygon without
        // vertices stays that way and does not widen the total bounds.
        b[0] = b[1] = std::numeric_limits<float>::max();
        b[2] = b[3] = std::numeric_limits<float>::lowest();
        for (int v = 0; v < poly.vertCount; ++v) {
            const float* vertex = &tile.verts[poly.verts[v] * 3];
            b[0] = std::min(b[0], vertex[0]);
            b[1] = std::min(b[1], vertex[2]);
            b[2] = std::max(b[2], vertex[0]);
            b[3] = std::max(b[3], vertex[2]);
        }
        minX = std::min(minX, b[0]);
        minZ = std::min(minZ, b[1]);
        maxX = std::max(maxX, b[2]);
        maxZ = std::max(maxZ, b[3]);
    }
    // True when no polygon had a vertex; the grid then stays empty.
    if (!(minX <= maxX) || !(minZ <= maxZ))
        return;
    // About one cell per polygon keeps each cell's list short and the grid small.
    constexpr float kMinCell = 0.25f;
    const float area = std::max((maxX - minX) * (maxZ - minZ), kMinCell * kMinCell);
    // Ground of 20 x 10 units with 50 polygons gives sqrt(200 / 50) = 2 units per cell, and so 11
    // columns and 6 rows.
    grid.cellSize = std::max(kMinCell, std::sqrt(area / static_cast<float>(std::max(polyCount, 1))));
    grid.minX = minX;
    grid.minZ = minZ;
    // The extra column takes points lying exactly on the far edge: with 2-unit cells, x = 20 falls
    // in column 10, which needs 11 columns.
    grid.columns = static_cast<int>((maxX - minX) / grid.cellSize) + 1;
    grid.rows = static_cast<int>((maxZ - minZ) / grid.cellSize) + 1;
    const auto cellOf = [&](float value, float origin, int count) {
        // Clamped so that rounding at the outer edges cannot give an index outside the grid.
        return std::clamp(static_cast<int>((value - origin) / grid.cellSize), 0, count - 1);
    };
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    std::vector<std::vector<unsigned int>> lists(cells);
    for (int i = 0; i < polyCount; ++i) {
        if (tile.polys[i].vertCount == 0)
            continue;
        const float* b = &bounds[static_cast<std::size_t>(i) * 4];
        // With 2-unit cells from 0, a polygon reaching from x = 3 to x = 7 is entered in columns 1
        // to 3 of each row it touches.
        for (int row = cellOf(b[1], minZ, grid.rows); row <= cellOf(b[3], minZ, grid.rows); ++row)
            for (int column = cellOf(b[0], minX, grid.columns); column <= cellOf(b[2], minX, grid.columns);
                 ++column)
                lists[static_cast<std::size_t>(row * grid.columns + column)].push_back(
                    static_cast<unsigned int>(i));
    }
    // Cell c owns the polygons from first[c] up to, but not including, first[c + 1]. Lists {4}, {}
    // and {4, 7} become first = 0, 1, 1, 3 and polygons = 4, 4, 7.
    grid.first.reserve(cells + 1);
    for (const std::vector<unsigned int>& list : lists) {
        grid.first.push_back(static_cast<unsigned int>(grid.polygons.size()));
        grid.polygons.insert(grid.polygons.end(), list.begin(), list.end());
    }
    // The closing entry lets the last cell be read like the others.
    grid.first.push_back(static_cast<unsigned int>(grid.polygons.size()));
    grid.bounds = std::move(bounds);
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// Drops the mesh and its query but not the packed copies in `_kept`, so building the same ground
// again stays quick.
void NavMesh::Clear() {
    _detour.reset();
}

bool NavMesh::IsBuilt() const {
    return _detour != nullptr;
}

int NavMesh::PolygonCount() const {
    if (!_detour) {
        return 0;
    }
    const dtNavMesh& mesh = *_detour->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The mesh hands out unused tile slots too; those have no header.
        if (tile && tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

// Clears first, so a failed build leaves no mesh rather than the previous one. Sources are tried
// from cheapest to dearest: kept in memory, read from the file, voxelised.
bool NavMesh::Build(const NavMeshBuildInput& input) {
    Clear();
    if (const std::string problem = CheckInput(input); !problem.empty()) {
        return Fail(problem);
    }
    // The same ground again (a stage scene loaded after its like was unloaded) takes the packed mesh
    // of the last build instead of voxelising it anew; the packing is the same, byte for byte.
    for (const Kept& kept : _kept) {
        if (SameInput(kept.input, input)) {
            return AdoptCopy(kept.data, input);
        }
    }
    if (_file) {
        // Only a mesh this library version packed is taken; anything else is voxelised anew.
        if (std::optional<std::vector<unsigned char>> data = _file->Read(input);
            data && data->size() >= sizeof(dtMeshHeader)) {
            dtMeshHeader header;
            // Copied out because a byte buffer need not be aligned for the header; the size check
            // above keeps the copy within the data.
            std::memcpy(&header, data->data(), sizeof(header));
            if (header.magic == DT_NAVMESH_MAGIC && header.version == DT_NAVMESH_VERSION) {
                _kept.push_back(Kept{input, std::move(*data)});
                // The oldest entry sits at the front and is the one dropped, so the entry just
                // added is still at the back for the call below.
                if (_kept.size() > kKeptMeshes) {
                    _kept.erase(_kept.begin());
                }
                return AdoptCopy(_kept.back().data, input);
            }
        }
    }
    // Counts builds that found no packed mesh to reuse, including those that fail further down.
    ++_voxelised;

    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (const NavBox& b : input.walkables) {
        AppendBox(b, verts, tris, areas);
    }
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(areas.size());

    rcConfig cfg{};
    cfg.cs = input.cellSize;
    cfg.ch = input.cellHeight;
    cfg.walkableSlopeAngle = input.maxSlopeDegrees;
    // Converts to whole voxels, rounding against the agent: height and radius up, climb down. With
    // cells 0.3 wide and 0.2 high, a radius of 0.5 becomes 2 cells, a climb of 0.5 becomes 2 and a
    // height of 1.9 becomes 10.
    cfg.walkableHeight = static_cast<int>(std::ceil(input.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(input.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(input.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(input.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // World area turned into a cell count: 2 square units at a cell size of 0.25 are 32 cells.
    cfg.minRegionArea = static_cast<int>(input.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // Headroom above the highest piece so its top face is inside the voxel volume.
    cfg.bmax[1] += input.agentHeight + cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A piece much narrower than a cell can round to zero cells, and the field needs at least one
    // each way.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    // The product is widened before multiplying, since two sides of 60,000 give 3.6 billion, too
    // much for a 32-bit int. A field of 4000 x 4000 is just allowed.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide ||
        static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        return Fail("the pieces span " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells; raise cellSize");
    }

    BuildContext ctx;
    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail(Where(ctx, "could not create the voxel field"));
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                              cfg.walkableClimb)) {
        return Fail(Where(ctx, "could not voxelise the pieces"));
    }
    // The filters edit the areas of spans and must run before compacting, which leaves unwalkable
    // spans out. The first makes low steps walkable; the other two then take away spans beside
    // drops and spans without headroom, so the steps are tested as well.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Fail(Where(ctx, "could not compact the voxel field"));
    }
    // The full voxel field is not needed any more; freeing it now lowers peak memory for the later
    // stages.
    solid.reset();
    // Pulls the walkable area in from its edges, so an agent's centre may stand anywhere on the
    // mesh. This is what makes pieces narrower than twice the radius disappear.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        return Fail(Where(ctx, "could not erode by the agent radius"));
    }
    // The region step reads these distances, so they have to be built first.
    if (!rcBuildDistanceField(&ctx, *compact)) {
        return Fail(Where(ctx, "could not build the distance field"));
    }
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail(Where(ctx, "could not build regions"));
    }

    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Fail(Where(ctx, "could not trace contours"));
    }
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return Fail(Where(ctx, "could not build polygons"));
    }
    // Having no polygons is not an error to the builder, so it is caught here with a hint at the
    // usual cause.
    if (polys->npolys == 0) {
        return Fail("nothing walkable is left; are the pieces narrower than twice agentRadius (" +
                    Num(input.agentRadius) + ")?");
    }
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Fail(Where(ctx, "could not build the height detail"));
    }

    // The default query filter rejects polygons without flags.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units as given, not the rounded voxel counts. The climb stored here comes back through
    // the tile header, where SampleOverPolygon uses it as its height limit.
    params.walkableHeight = input.agentHeight;
    params.walkableRadius = input.agentRadius;
    params.walkableClimb = input.maxClimb;
    std::memcpy(params.bmin, polys->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polys->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip most polygons instead of testing
    // each one.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return Fail("could not pack the polygons (" + std::to_string(polys->nverts) + " vertices)");
    }
    // Both copies have to be made before Adopt, which takes over `data` and may free it.
    Remember(input, data, dataSize);
    if (_file) {
        _file->Write(input, data, static_cast<std::size_t>(dataSize));
    }
    return Adopt(data, dataSize, input);
}

void NavMesh::KeepMeshesIn(const std::filesystem::path& folder) {
    _file = std::make_unique<NavMeshFile>(folder);
}

// The mesh frees its data with dtFree, so it needs its own dtAlloc block; the kept bytes stay
// intact for the next build of the same ground.
bool NavMesh::AdoptCopy(const std::vector<unsigned char>& kept, const NavMeshBuildInput& input) {
    auto* data = static_cast<unsigned char*>(dtAlloc(kept.size(), DT_ALLOC_PERM));
    if (data == nullptr) {
        return Fail("out of memory");
    }
    std::memcpy(data, kept.data(), kept.size());
    return Adopt(data, static_cast<int>(kept.size()), input);
}

// Makes room first by dropping the oldest entry. Entries leave in the order they came, and reusing
// one does not renew it.
void NavMesh::Remember(const NavMeshBuildInput& input, const unsigned char* data, int size) {
    if (_kept.size() >= kKeptMeshes) {
        _kept.erase(_kept.begin());
    }
    _kept.push_back(Kept{input, std::vector<unsigned char>(data, data + size)});
}

// Owns `data` from the call on, whatever the result. Everything is set up in a local object and
// moved into `_detour` last, so a failure never leaves a half-made mesh behind.
bool NavMesh::Adopt(unsigned char* data, int dataSize, const NavMeshBuildInput& input) {
    auto detour = std::make_unique<NavMeshDetour>();
    detour->mesh.reset(dtAllocNavMesh());
    if (!detour->mesh) {
        dtFree(data);
        return Fail("out of memory");
    }
    // The mesh takes `data` only when init succeeds.
    if (dtStatusFailed(detour->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("the packed polygons were rejected");
    }
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxQueryNodes))) {
        // No dtFree here: the mesh already owns the data and releases it when `detour` goes out of
        // scope.
        return Fail("could not set up queries");
    }
    // Accepts every polygon that has at least one flag, which Build gives to all that are not of
    // the null area.
    detour->allAreas.setIncludeFlags(0xffff);
    detour->allAreas.setExcludeFlags(0);
    detour->FindFlatPolygons();
    _detour = std::move(detour);
    _input = input;
    return true;
}

// Tries the quick way over flat ground first. A false from it means only that it cannot tell, so
// the full search still has to run.
bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, Vec3& out) const {
    if (!_detour) {
        return false;
    }
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z)) {
        return false;
    }
    if (SampleOverFlatGround(point, maxDistance, out)) {
        return true;
    }
    return SearchPosition(point, maxDistance, out);
}

bool NavMesh::SearchPosition(const Vec3& point, float maxDistance, Vec3& out) const {
    if (!_detour || !(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z)) {
        return false;
    }
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status =
        _detour->query->findNearestPoly(&point.x, halfExtents, &_detour->allAreas, &ref, nearest);
    // Success with a null ref means nothing was in the box.
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    // Stored even if the point turns out to be too far away; it is only a hint, and
    // SampleOverFlatGround tests it again before using it.
    _detour->lastFound = ref;
    const Vec3 found{nearest[0], nearest[1], nearest[2]};
    const Vec3 d = found - point;
    // The search box reaches farther at its corners than `maxDistance`: with a limit of 1, a point
    // off by (0.8, 0, 0.8) has a squared distance of 1.28 and is refused.
    if (glm::dot(d, d) > maxDistance * maxDistance) {
        return false;
    }
    out = found;
    return true;
}

// Answers from the last polygon found or from the grid cell under the point, without a search.
// Works only on a one-level mesh with a filled grid. `lastFound` is updated although the method is
// const.
bool NavMesh::SampleOverFlatGround(const Vec3& point, float maxDistance, Vec3& out) const {
    const NavMeshDetour& detour = *_detour;
    const NavMeshDetour::PolygonGrid& grid = detour.grid;
    if (!detour.oneLevel || grid.columns == 0)
        return false;
    const auto within = [&](dtPolyRef ref) {
        const float* b = &grid.bounds[static_cast<std::size_t>(detour.mesh->decodePolyIdPoly(ref)) * 4];
        return point.x >= b[0] && point.z >= b[1] && point.x <= b[2] && point.z <= b[3];
    };
    // Successive queries often fall on the same polygon. The reference is checked for validity and
    // for tile 0 before its index is used, since the bounds cover only that tile.
    if (detour.lastFound != 0 && detour.mesh->isValidPolyRef(detour.lastFound) &&
        detour.mesh->decodePolyIdTile(detour.lastFound) == 0 && within(detour.lastFound) &&
        SampleOverPolygon(detour.lastFound, point, maxDistance, out))
        return true;
    // Floored and compared as floats, before any conversion to an index. With 2-unit cells from 0,
    // x = -0.5 gives column -1 and is refused, where plain truncation would have made it column 0.
    const float column = std::floor((point.x - grid.minX) / grid.cellSize);
    const float row = std::floor((point.z - grid.minZ) / grid.cellSize);
    if (!(column >= 0.0f) || !(row >= 0.0f) || column >= static_cast<float>(grid.columns) ||
        row >= static_cast<float>(grid.rows))
        return false;
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                             static_cast<std::size_t>(column);
    for (unsigned int i = grid.first[cell]; i < grid.first[cell + 1]; ++i) {
        const unsigned int polygon = grid.polygons[i];
        const float* b = &grid.bounds[static_cast<std::size_t>(polygon) * 4];
        if (point.x < b[0] || point.z < b[1] || point.x > b[2] || point.z > b[3])
            continue;
        const dtPolyRef ref = grid.base | static_cast<dtPolyRef>(polygon);
        // The last polygon found was already tried above and is not tested twice.
        if (ref != detour.lastFound && SampleOverPolygon(ref, point, maxDistance, out)) {
            detour.lastFound = ref;
            return true;
        }
    }
    return false;
}

// Gives an answer only where it is sure to match the full search; false sends the caller on to
// other polygons or to that search. `ref` must be valid, as the lookup does not check it.
bool NavMesh::SampleOverPolygon(dtPolyRef ref, const Vec3& point, float maxDistance, Vec3& out) const {
    // On one level, a point well inside a polygon and within climbing height of it has that polygon as
    // its nearest, and the point straight below as the nearest point: the search would say the same.
    const NavMeshDetour& detour = *_detour;
    const float* height = detour.FlatHeight(ref);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    detour.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    // The tighter limit wins: with a `maxDistance` of 2 and a climb of 0.4, a point 1 unit above
    // the polygon is left to the search.
    if (height == nullptr ||
        std::abs(point.y - *height) > std::min(maxDistance, tile->header->walkableClimb)) {
        return false;
    }
    constexpr float kWellInside = 1e-3f;
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int count = poly->vertCount;
    for (int i = 0; i < count; ++i) {
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    }
    if (!dtPointInPolygon(&point.x, verts, count)) {
        return false;
    }
    // Walks the edges, j being the corner before i. Points within a thousandth of a unit of an
    // edge are turned away, because a neighbouring polygon could be just as near there.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        float t = 0.0f;
        if (dtDistancePtSegSqr2D(&point.x, &verts[j * 3], &verts[i * 3], t) <= kWellInside * kWellInside) {
            return false;
        }
    }
    out = Vec3(point.x, *height, point.z);
    return true;
}

// Tells whether a disc around the point is free of mesh edges: it finds the ground under the
// point, then measures to the nearest wall. Edges are already pulled in by the agent radius, so on
// a mesh built for 0.5 a disc of 1 stays about 1.5 from the real border. `out` is written only on
// success.
bool NavMesh::IsOpenAround(const Vec3& point, float radius, float maxDistance, Vec3& out) const {
    if (!_detour || !(radius >= 0.0f) || !std::isfinite(radius) || !(maxDistance >= 0.0f) ||
        !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        return false;
    }
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status =
        _detour->query->findNearestPoly(&point.x, halfExtents, &_detour->allAreas, &ref, nearest);
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    const Vec3 found{nearest[0], nearest[1], nearest[2]};
    // Beside the mesh rather than over it: the nearest point is on an edge, so the disc is not open.
    constexpr float kOver = 1e-3f;
    if (std::abs(found.x - point.x) > kOver || std::abs(found.z - point.z) > kOver ||
        std::abs(found.y - point.y) > maxDistance) {
        return false;
    }
    float wall = 0.0f;
    float hitPos[3];
    float hitNormal[3];
    // The query looks no farther than `radius` and reports that value when it meets no wall, so
    // anything smaller means an edge cuts the disc.
    if (dtStatusFailed(_detour->query->findDistanceToWall(ref, nearest, radius, &_detour->allAreas, &wall,
                                                          hitPos, hitNormal)) ||
        wall < radius) {
        return false;
    }
    out = found;
    return true;
}

}  // namespace engine
