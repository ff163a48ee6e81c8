#include "engine/render/ViewFrustum.h"

#include <glm/geometric.hpp>

namespace engine {

ViewFrustum ViewFrustum::Of(const glm::mat4& viewProjection) {
    const glm::mat4 t = glm::transpose(viewProjection);
    ViewFrustum frustum;
    // Clip space keeps -w <= x, y, z <= w: each side is the last row plus or minus another.
    frustum.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& plane : frustum.planes) {
        const float length = glm::length(Vec3(plane));
        if (length > 0.0f)
            plane /= length;
    }
    return frustum;
}

bool ViewFrustum::MayShow(const Vec3& center, float radius) const {
    for (const glm::vec4& plane : planes)
        if (glm::dot(Vec3(plane), center) + plane.w < -radius)
            return false;
    return true;
}

}  // namespace engine
