/*
 * Builds, tests and grows axis-aligned boxes, assuming min does not exceed max on any axis.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::FromCenterSize(const Vec3& center, const Vec3& size) {
    // The absolute value keeps min below max: size -2 around 0 gives -1 to 1.
    const Vec3 half = glm::abs(size) * 0.5f;
    return Bounds{center - half, center + half};
}

bool Bounds::Contains(const Vec3& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

}  // namespace engine
