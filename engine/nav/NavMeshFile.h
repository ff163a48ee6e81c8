#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

/// Packed navigation meshes kept in a folder between runs, one file per ground and agent size, so runs
/// of the same stages (an author's balance runs) voxelise each ground once. A file that does not match
/// its ground byte for byte, or whose checksum fails, is ignored and made again.
class NavMeshFile {
public:
    explicit NavMeshFile(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// The packed mesh kept for `input`, or nothing.
    std::optional<std::vector<unsigned char>> Read(const NavMeshBuildInput& input) const;
    /// Keeps `data` for `input`; written beside and renamed into place, so a run reading at the same time
    /// sees the whole file or none. A folder that cannot be written keeps nothing.
    void Write(const NavMeshBuildInput& input, const unsigned char* data, std::size_t size) const;

private:
    std::filesystem::path PathFor(const std::vector<unsigned char>& key) const;

    std::filesystem::path _folder;
};

}  // namespace engine
