#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Math.h"

namespace engine {

/// The six planes that bound what a camera sees, taken from its view-projection matrix, each
/// facing inwards with its normal of unit length.
struct ViewFrustum {
    std::array<glm::vec4, 6> planes{};

    static ViewFrustum Of(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside: what may show must be drawn.
    bool MayShow(const Vec3& center, float radius) const;
};

}  // namespace engine
