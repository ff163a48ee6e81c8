#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Geometry a renderer names by id. The backend uploads it; headless runs only keep it.
struct Mesh {
    static constexpr const char* kAssetKind = "mesh";

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;
    /// A shape with no opening whose triangles all turn clockwise seen from outside (in the world's
    /// axes), so the faces turned away from the camera are hidden and need not be drawn.
    bool closed = false;
};

}  // namespace engine
