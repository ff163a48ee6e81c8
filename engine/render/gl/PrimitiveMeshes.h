#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

/// The low-poly shapes every renderer can name without registering a mesh, sized in world units:
/// "cube" 1 on a side, "plane" 10 × 10 lying on the ground facing up, "quad" 1 × 1 facing −z,
/// "capsule" and "cylinder" 2 tall and 1 across standing on y, "sphere" 1 across; all centred on
/// the origin.
class PrimitiveMeshes {
public:
    /// Null for a name that is not one of the shapes above.
    static std::shared_ptr<const Mesh> Find(std::string_view id);

    static Mesh Cube();
    static Mesh Plane();
    static Mesh Quad();
    static Mesh Capsule();
    static Mesh Cylinder();
    static Mesh Sphere();
};

}  // namespace engine
