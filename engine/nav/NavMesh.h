#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

struct NavMeshDetour;
class NavMeshFile;

/// The walkable surface of a scene, built once from its ground pieces.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Replaces the mesh. On failure logs one error line and leaves no mesh.
    bool Build(const NavMeshBuildInput& input);
    void Clear();
    bool IsBuilt() const;
    int PolygonCount() const;

    /// Nearest walkable point to `point` within `maxDistance`, over every area type.
    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out) const;
    /// The same answer found by the navigation library's search alone, without the shortcuts over flat
    /// ground that SamplePosition takes first: what those shortcuts must always agree with.
    bool SearchPosition(const Vec3& point, float maxDistance, Vec3& out) const;
    /// True when `point` stands over the mesh within `maxDistance` of it and no edge of the mesh is nearer
    /// than `radius` across the ground: every point of that disc is walkable, no search needed. `out` is the
    /// walkable point under `point`.
    bool IsOpenAround(const Vec3& point, float radius, float maxDistance, Vec3& out) const;

    /// The agent size the mesh was built for; the crowd places agents with it.
    const NavMeshBuildInput& BuildInput() const { return _input; }

    /// For the crowd only; null until built.
    NavMeshDetour* Detour() const { return _detour.get(); }

    /// Builds from now on take a packed mesh kept in `folder` for the same ground, and keep there what
    /// they voxelise.
    void KeepMeshesIn(const std::filesystem::path& folder);

    /// How many builds so far voxelised their ground rather than reusing a kept one.
    int VoxelisedCount() const { return _voxelised; }

private:
    // A packed mesh kept for the ground it was built from.
    struct Kept {
        NavMeshBuildInput input;
        std::vector<unsigned char> data;
    };
    // A track's handful of distinct grounds, each a few tens of kilobytes packed.
    static constexpr std::size_t kKeptMeshes = 4;

    // The point well inside a flat polygon of a one-level mesh: the last one found, else one of its grid
    // cell's. False sends the point to the full search.
    bool SampleOverFlatGround(const Vec3& point, float maxDistance, Vec3& out) const;
    bool SampleOverPolygon(unsigned int polygon, const Vec3& point, float maxDistance, Vec3& out) const;
    void Remember(const NavMeshBuildInput& input, const unsigned char* data, int size);
    // Takes `data` (allocated by the navigation library) and makes it the mesh.
    bool Adopt(unsigned char* data, int size, const NavMeshBuildInput& input);
    // Adopts a copy of `data`.
    bool AdoptCopy(const std::vector<unsigned char>& data, const NavMeshBuildInput& input);

    std::unique_ptr<NavMeshDetour> _detour;
    NavMeshBuildInput _input;
    std::vector<Kept> _kept;
    std::unique_ptr<NavMeshFile> _file;
    int _voxelised = 0;
};

}  // namespace engine
