/*
 * Builds a view-projection matrix from a camera's pose and lens, then uses it to tell where a
 * point lands on screen and how tall a thing looks. The Camera overload only unpacks its component
 * into the other one, so both clamp alike. ToViewport works from the matrix, HeightShare from the
 * clamped field of view stored beside it.
 */
#include "engine/render/CameraProjection.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

CameraProjection CameraProjection::Of(const Vec3& position, const Quat& rotation, float fieldOfViewDegrees,
                                      float nearPlane, float farPlane, float aspect) {
    CameraProjection view;
    view.position = position;
    view.right = rotation * Vec3(1.0f, 0.0f, 0.0f);
    view.up = rotation * Vec3(0.0f, 1.0f, 0.0f);
    view.forward = rotation * Vec3(0.0f, 0.0f, 1.0f);
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The projection looks down -z, so z is mirrored once the world has been brought into camera
    // space.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    view.fieldOfView = glm::radians(math::Clamp(fieldOfViewDegrees, 1.0f, 179.0f));
    const float n = nearPlane > 0.0f ? nearPlane : 0.01f;
    const float f = farPlane > n ? farPlane : n + 1.0f;
    const float a = aspect > 0.0f ? aspect : 1.0f;
    view.viewProjection = glm::perspective(view.fieldOfView, a, n, f) * flip * glm::inverse(cameraToWorld);
    return view;
}

CameraProjection CameraProjection::Of(const Camera& camera, float aspect) {
    const Transform& t = camera.GetTransform();
    return Of(t.Position(), t.Rotation(), camera.FieldOfView(), camera.NearClipPlane(), camera.FarClipPlane(),
              aspect);
}

std::optional<Vec2> CameraProjection::ToViewport(const Vec3& world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f)
        return std::nullopt;
    return Vec2(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f);
}

float CameraProjection::HeightShare(float worldHeight, float depth) const {
    if (depth <= 0.0f)
        return 0.0f;
    // At 90 degrees and depth 5 the view is 2 * 5 * tan(45°) = 10 units high, so a height of 1
    // gives 0.1.
    return worldHeight / (2.0f * depth * std::tan(fieldOfView * 0.5f));
}

}  // namespace engine
