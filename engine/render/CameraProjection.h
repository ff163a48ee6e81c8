#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Camera;

/// How a camera maps the world to the screen, the one rule the renderer, the game's framing checks and
/// the tests share. The world looks down +z from the camera; GL's eye space looks down −z.
struct CameraProjection {
    glm::mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    /// Vertical field of view in radians, as clamped for drawing.
    float fieldOfView = 1.0f;

    /// `aspect` is width over height. Planes and field of view out of range are clamped as drawn.
    static CameraProjection Of(const Vec3& position, const Quat& rotation, float fieldOfViewDegrees,
                               float nearPlane, float farPlane, float aspect);
    static CameraProjection Of(const Camera& camera, float aspect);

    /// Where `world` lands as fractions of the screen from the bottom-left ((0, 0)..(1, 1) is on
    /// screen); none behind the camera.
    std::optional<Vec2> ToViewport(const Vec3& world) const;
    /// Distance of `world` in front of the camera, along its view direction.
    float Depth(const Vec3& world) const { return glm::dot(world - position, forward); }
    /// Share of the screen's height that something `worldHeight` tall fills at `depth`; 0 behind.
    float HeightShare(float worldHeight, float depth) const;
};

}  // namespace engine
