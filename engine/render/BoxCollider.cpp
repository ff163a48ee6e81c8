/*
 * Finds a world-space box for a rotated or scaled local one by transforming its eight corners and
 * growing an axis-aligned box around them.
 */
#include "engine/render/BoxCollider.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/Transform.h"

namespace engine {

Bounds BoxCollider::WorldBounds() const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const Vec3 half = glm::abs(_size) * 0.5f;
    Bounds bounds;
    // The low three bits choose the side on x, y and z: corner 5 is (+, -, +).
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                        (corner & 4) ? 1.0f : -1.0f);
        const Vec3 world = Vec3(toWorld * glm::vec4(_center + sign * half, 1.0f));
        if (corner == 0)
            bounds = Bounds{world, world};
        else
            bounds.Encapsulate(world);
    }
    return bounds;
}

}  // namespace engine
