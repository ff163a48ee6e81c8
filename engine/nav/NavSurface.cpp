/*
 * Guards the size and area of a walkable box and turns it, as placed by its object's transform,
 * into the world box the mesh is built from. The setters swap bad values for usable ones and log a
 * warning, so WorldBox works from a non-negative size and an area of 0 to 62. CollectWalkables
 * runs WorldBox over the surfaces that are switched on.
 */
#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr int kMaxArea = 62;
}  // namespace

void NavSurface::SetSize(const Vec3& size) {
    // The negated test also catches NaN, which fails every comparison; the sum brings in an
    // infinity on any axis.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) || !std::isfinite(size.x + size.y + size.z)) {
        log::Warning(
            "NavSurface on '{}': a size must be finite and >= 0 on every axis; negative or broken axes use 0",
            GetGameObject().GetName());
        _size = Vec3(std::isfinite(size.x) ? std::max(size.x, 0.0f) : 0.0f,
                     std::isfinite(size.y) ? std::max(size.y, 0.0f) : 0.0f,
                     std::isfinite(size.z) ? std::max(size.z, 0.0f) : 0.0f);
        return;
    }
    _size = size;
}

void NavSurface::SetArea(int area) {
    if (area < 0 || area > kMaxArea) {
        log::Warning("NavSurface on '{}': area {} is outside 0..62; using 0", GetGameObject().GetName(),
                     area);
        _area = 0;
        return;
    }
    _area = area;
}

NavBox NavSurface::WorldBox() const {
    const Transform& transform = GetTransform();
    const Vec3 half = _size * 0.5f;
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    // The low three bits of the index pick the side on x, y and z: corner 5 (binary 101) is +x,
    // -y, +z. All eight are needed, since a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local(_center.x + ((corner & 1) ? half.x : -half.x),
                         _center.y + ((corner & 2) ? half.y : -half.y),
                         _center.z + ((corner & 4) ? half.z : -half.z));
        const Vec3 world = transform.TransformPoint(local);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    NavBox box;
    box.min = low;
    box.max = high;
    box.area = _area;
    return box;
}

std::vector<NavBox> NavSurface::CollectWalkables(const SceneManager& scenes) {
    std::vector<NavBox> boxes;
    for (const NavSurface* surface : scenes.GetRegistries().Of<NavSurface>())
        if (surface->IsActiveAndEnabled())
            boxes.push_back(surface->WorldBox());
    return boxes;
}

}  // namespace engine
