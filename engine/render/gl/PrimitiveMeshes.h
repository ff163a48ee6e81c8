#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

/// How finely a round shape is faceted, by how much of the screen it covers: the full shape for what
/// is large on screen, fewer facets for what covers a few dozen pixels, fewer still for what is
/// smaller, and four sides for a speck a few pixels across.
enum class MeshDetail { Full, Mid, Far, Tiny };

/// The low-poly shapes every renderer can name without registering a mesh, sized in world units:
/// "cube" 1 on a side, "plane" 10 × 10 lying on the ground facing up, "quad" 1 × 1 facing −z,
/// "capsule" and "cylinder" 2 tall and 1 across standing on y, "sphere" 1 across; all centred on
/// the origin.
class PrimitiveMeshes {
public:
    /// Null for a name that is not one of the shapes above.
    static std::shared_ptr<const Mesh> Find(std::string_view id);
    /// The round shape `id` ("capsule", "cylinder", "sphere") with the facets of `detail`, the same size;
    /// null for the flat-sided ones, which have none to spare. Full detail is Find's.
    static std::shared_ptr<const Mesh> FindCoarse(std::string_view id, MeshDetail detail);

    static Mesh Cube();
    static Mesh Plane();
    static Mesh Quad();
    static Mesh Capsule();
    static Mesh Cylinder();
    static Mesh Sphere();
    /// Round shapes with `segments` facets around and `rings` from pole to pole.
    static Mesh Capsule(int segments, int rings);
    static Mesh Cylinder(int segments);
    static Mesh Sphere(int segments, int rings);
};

}  // namespace engine
