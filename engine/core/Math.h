#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

/// Red, green, blue, alpha, each 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

namespace math {

/// +z is forward along the track, +x right, +y up.
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

/// Vectors are equal when they are closer than 1e-5 (squared distance below 1e-10).
inline bool Approximately(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
inline bool Approximately(const Vec2& a, const Vec2& b) {
    const Vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Lerp with the fraction clamped to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat FromEulerDegrees(const Vec3& degrees);
/// Euler angles in degrees (x, y, z) of a rotation, inverse of FromEulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
/// Normalised linear interpolation, taking the short way round; fraction clamped to 0..1.
Quat Nlerp(const Quat& a, const Quat& b, float t);
/// Rotation that looks along `forward` with `up` roughly up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

}  // namespace math

/// Returns `color` with its alpha replaced.
inline Color SetAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace engine
