/*
 * Moves values by bounded steps and builds, blends and reads back rotations. Euler angles are in
 * degrees and applied z first, then x, then y; both conversions rely on that one order. Equal
 * points and a near-zero forward vector are answered early, before anything divides by their
 * length.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine::math {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f)
        return target;
    return current + d / len * maxDelta;
}

Quat FromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of the y·x·z composition above.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 the y and z turns share an axis, so the whole turn goes to y and z is
        // 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3{x, y, z});
    // Brings negative angles into the 0 to 360 range: -90 becomes 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f)
            deg[i] += 360.0f;
    return deg;
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping b takes the shorter way round.
    Quat end = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r{a.w + (end.w - a.w) * t, a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t,
           a.z + (end.z - a.z) * t};
    return glm::normalize(r);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f)
        return Quat{1, 0, 0, 0};
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // Up parallel to forward leaves no sideways direction, so a fixed one stands in.
    if (glm::dot(r, r) < 1e-12f)
        r = kRight;
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine::math
