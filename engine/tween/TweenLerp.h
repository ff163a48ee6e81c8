#pragma once

#include "engine/core/Math.h"

namespace engine::tween {

// Unclamped, because the Back curves overshoot past 1 and below 0.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Spherical, the short way round, so a turn keeps its speed and never takes the long arc.
inline Quat Lerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace engine::tween
