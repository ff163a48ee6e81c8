#include "engine/render/gl/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Round shapes are turned from a profile: `segments` around, `rings` from pole to pole.
struct Facets {
    int segments;
    int rings;
};
// Enough to read as round where a shape fills a good part of the screen.
constexpr Facets kFull{12, 8};
// What a shape a few dozen pixels across shows; a member close up is about that.
constexpr Facets kMid{8, 6};
// A member in the middle of a crowd down the track.
constexpr Facets kFar{6, 4};
// A member of the rival crowd far down the track: a few pixels, where no outline shows at all.
constexpr Facets kTiny{4, 2};

constexpr Facets FacetsOf(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Tiny:
            return kTiny;
        case MeshDetail::Far:
            return kFar;
        case MeshDetail::Mid:
            return kMid;
        default:
            return kFull;
    }
}

void AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
}

// Corners go round the quad in order, and a-c is the shared diagonal. In all the shapes here the
// cross product (b - a) x (c - a) points against the outward normal; a face listed the other way
// round would be culled differently from its neighbours.
void AddQuadIndices(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A face of four corners sharing one normal.
void AddFace(Mesh& mesh, const Vec3& normal, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // Taken before the vertices are added, so the indices stay right when the mesh already holds
    // other faces. Faces share no vertices, which keeps the edges between them hard.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec3& p : {a, b, c, d})
        AddVertex(mesh, p, normal);
    AddQuadIndices(mesh, base, base + 1, base + 2, base + 3);
}

// A surface of revolution around y from a profile of (radius, height, normal in the xy plane).
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
};

// The seam shares its vertices (the normals meet there) and a pole is one vertex: the software
// renderer shades every vertex of every instance, so none is sent twice.
void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<std::uint32_t> rings;
    rings.reserve(profile.size());
    std::vector<bool> poles;
    poles.reserve(profile.size());
    for (const ProfilePoint& p : profile) {
        rings.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
        const bool pole = std::abs(p.radius) < 1e-6f;
        poles.push_back(pole);
        if (pole) {
            AddVertex(mesh, Vec3(0.0f, p.y, 0.0f), Vec3(0.0f, p.normal.y < 0.0f ? -1.0f : 1.0f, 0.0f));
            continue;
        }
        for (int s = 0; s < segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(angle);
            const float cz = std::sin(angle);
            AddVertex(mesh, Vec3(p.radius * cx, p.y, p.radius * cz),
                      glm::normalize(Vec3(p.normal.x * cx, p.normal.y, p.normal.x * cz)));
        }
    }
    const auto count = static_cast<std::uint32_t>(segments);
    const auto at = [&](std::size_t ring, std::uint32_t s) {
        return poles[ring] ? rings[ring] : rings[ring] + s % count;
    };
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        // At a pole half of each quad shrinks to nothing: such triangles still cost the rasteriser its
        // setup, so they are left out.
        for (std::uint32_t s = 0; s < count; ++s) {
            if (!poles[r])
                mesh.indices.insert(mesh.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
            if (!poles[r + 1])
                mesh.indices.insert(mesh.indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
        }
    }
}

void AddDisc(Mesh& mesh, float y, float radius, float normalY, int segments) {
    const auto center = static_cast<std::uint32_t>(mesh.positions.size());
    AddVertex(mesh, Vec3(0.0f, y, 0.0f), Vec3(0.0f, normalY, 0.0f));
    for (int s = 0; s < segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(mesh, Vec3(radius * std::cos(angle), y, radius * std::sin(angle)),
                  Vec3(0.0f, normalY, 0.0f));
    }
    // Wound as seen from the side the disc faces, so a closed shape's faces all turn one way.
    const auto count = static_cast<std::uint32_t>(segments);
    for (std::uint32_t s = 0; s < count; ++s) {
        const std::uint32_t a = center + 1 + s;
        const std::uint32_t b = center + 1 + (s + 1) % count;
        if (normalY >= 0.0f)
            mesh.indices.insert(mesh.indices.end(), {center, a, b});
        else
            mesh.indices.insert(mesh.indices.end(), {center, b, a});
    }
}

// Quarter circle from the equator (t = 0) to the pole (t = 1), on a sphere of `radius` centred at `centerY`.
void AddCap(std::vector<ProfilePoint>& profile, float radius, float centerY, bool top, int rings) {
    // Each cap takes half the rings, rounded down, and at least one step: 8 rings give 4 steps and
    // 5 profile points, both ends included.
    const int steps = std::max(rings / 2, 1);
    for (int r = 0; r <= steps; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(steps);
        const float angle = t * glm::half_pi<float>();
        const float c = std::cos(angle);
        const float s = std::sin(angle) * (top ? 1.0f : -1.0f);
        profile.push_back({radius * c, centerY + radius * s, Vec2(c, s)});
    }
}

}  // namespace

Mesh PrimitiveMeshes::Cube() {
    Mesh mesh;
    mesh.name = "cube";
    mesh.closed = true;
    const float h = 0.5f;
    AddFace(mesh, {0, 0, -1}, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    AddFace(mesh, {0, 0, 1}, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h});
    AddFace(mesh, {-1, 0, 0}, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h});
    AddFace(mesh, {1, 0, 0}, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});
    AddFace(mesh, {0, 1, 0}, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});
    AddFace(mesh, {0, -1, 0}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h});
    return mesh;
}

// A 10 x 10 square in the xz plane, facing up. Unlike the solid shapes it does not set `closed`.
Mesh PrimitiveMeshes::Plane() {
    Mesh mesh;
    mesh.name = "plane";
    const float h = 5.0f;
    AddFace(mesh, {0, 1, 0}, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h});
    return mesh;
}

Mesh PrimitiveMeshes::Quad() {
    Mesh mesh;
    mesh.name = "quad";
    const float h = 0.5f;
    AddFace(mesh, {0, 0, -1}, {-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0});
    return mesh;
}

Mesh PrimitiveMeshes::Capsule() {
    return Capsule(kFull.segments, kFull.rings);
}

Mesh PrimitiveMeshes::Cylinder() {
    return Cylinder(kFull.segments);
}

Mesh PrimitiveMeshes::Sphere() {
    return Sphere(kFull.segments, kFull.rings);
}

Mesh PrimitiveMeshes::Capsule(int segments, int rings) {
    Mesh mesh;
    mesh.name = "capsule";
    mesh.closed = true;
    const float radius = 0.5f;
    std::vector<ProfilePoint> profile;
    std::vector<ProfilePoint> bottom;
    // AddCap runs from equator to pole, so the bottom cap is reversed to make the profile climb.
    // The two equators, at y = -0.5 and 0.5, then become neighbours, and the band AddLathe puts
    // between them is the straight wall. The whole stands 2 high and 1 across; at 12 segments and
    // 8 rings it has 192 triangles.
    AddCap(bottom, radius, -0.5f, false, rings);
    profile.assign(bottom.rbegin(), bottom.rend());
    AddCap(profile, radius, 0.5f, true, rings);
    AddLathe(mesh, profile, std::max(segments, 3));
    return mesh;
}

Mesh PrimitiveMeshes::Cylinder(int segments) {
    Mesh mesh;
    mesh.name = "cylinder";
    mesh.closed = true;
    const float radius = 0.5f;
    // Clamped once up front so that wall and discs get the same count and their rims meet; fewer
    // than three sides would enclose nothing.
    segments = std::max(segments, 3);
    AddLathe(mesh, {{radius, -1.0f, Vec2(1, 0)}, {radius, 1.0f, Vec2(1, 0)}}, segments);
    AddDisc(mesh, 1.0f, radius, 1.0f, segments);
    AddDisc(mesh, -1.0f, radius, -1.0f, segments);
    return mesh;
}

Mesh PrimitiveMeshes::Sphere(int segments, int rings) {
    Mesh mesh;
    mesh.name = "sphere";
    mesh.closed = true;
    const float radius = 0.5f;
    // With a single ring the profile would be just the two poles, and AddLathe would leave out
    // every triangle.
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float angle =
            -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        profile.push_back({radius * c, radius * s, Vec2(c, s)});
    }
    AddLathe(mesh, profile, std::max(segments, 3));
    return mesh;
}

// The first call builds all six meshes, whichever is asked for. An unknown id gives null.
std::shared_ptr<const Mesh> PrimitiveMeshes::Find(std::string_view id) {
    // Built once; meshes are immutable afterwards, so every backend may share them.
    static const std::shared_ptr<const Mesh> cube = std::make_shared<const Mesh>(Cube());
    static const std::shared_ptr<const Mesh> plane = std::make_shared<const Mesh>(Plane());
    static const std::shared_ptr<const Mesh> quad = std::make_shared<const Mesh>(Quad());
    static const std::shared_ptr<const Mesh> capsule = std::make_shared<const Mesh>(Capsule());
    static const std::shared_ptr<const Mesh> cylinder = std::make_shared<const Mesh>(Cylinder());
    static const std::shared_ptr<const Mesh> sphere = std::make_shared<const Mesh>(Sphere());
    if (id == "cube")
        return cube;
    if (id == "plane")
        return plane;
    if (id == "quad")
        return quad;
    if (id == "capsule")
        return capsule;
    if (id == "cylinder")
        return cylinder;
    if (id == "sphere")
        return sphere;
    return nullptr;
}

std::shared_ptr<const Mesh> PrimitiveMeshes::FindCoarse(std::string_view id, MeshDetail detail) {
    auto forms = [](auto make) {
        return std::array<std::shared_ptr<const Mesh>, 3>{
            std::make_shared<const Mesh>(make(FacetsOf(MeshDetail::Mid))),
            std::make_shared<const Mesh>(make(FacetsOf(MeshDetail::Far))),
            std::make_shared<const Mesh>(make(FacetsOf(MeshDetail::Tiny)))};
    };
    static const auto capsules = forms([](Facets f) { return Capsule(f.segments, f.rings); });
    static const auto cylinders = forms([](Facets f) { return Cylinder(f.segments); });
    static const auto spheres = forms([](Facets f) { return Sphere(f.segments, f.rings); });
    if (detail == MeshDetail::Full)
        return Find(id);
    const std::size_t form = detail == MeshDetail::Mid ? 0 : detail == MeshDetail::Far ? 1 : 2;
    if (id == "capsule")
        return capsules[form];
    if (id == "cylinder")
        return cylinders[form];
    if (id == "sphere")
        return spheres[form];
    return nullptr;
}

}  // namespace engine
