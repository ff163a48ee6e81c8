/*
 * Pins down the conventions of the engine's math helpers: how close two vectors must be to count
 * as equal, which way positive angles turn, and how rotations blend. Rotations are compared by the
 * directions they turn vectors to, not by their numbers, since a quaternion and its negative are
 * the same rotation. Parameter tables hold the tolerance and angle cases; round trips and blending
 * have tests of their own.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

// Rotation leaves small rounding errors in the components, so exact equality would fail on correct
// results.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct NearCase {
    Vec3 offset;
    bool equal;
};

class MathApproximately : public ::testing::TestWithParam<NearCase> {};

TEST_P(MathApproximately, CallsVectorsEqualCloserThanOneHundredThousandth) {
    const NearCase c = GetParam();
    const Vec3 base{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(math::Approximately(base, base + c.offset), c.equal);
    EXPECT_EQ(math::Approximately(base + c.offset, base), c.equal);
    // The Vec2 form never sees z. The offset {0, 0, 1.1e-5} is unequal as a Vec3 but must be equal
    // here.
    EXPECT_EQ(math::Approximately(Vec2{c.offset.x, c.offset.y}, Vec2{0.0f, 0.0f}),
              c.offset.z == 0.0f ? c.equal : true);
}

// Values sit just either side of 1e-5. The diagonal case has length 0.8e-5 * sqrt(2), about
// 1.13e-5, so a check made axis by axis would wrongly pass it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathApproximately,
    ::testing::Values(NearCase{{0.0f, 0.0f, 0.0f}, true}, NearCase{{0.9e-5f, 0.0f, 0.0f}, true},
                      NearCase{{1.1e-5f, 0.0f, 0.0f}, false}, NearCase{{0.0f, -0.9e-5f, 0.0f}, true},
                      NearCase{{0.0f, -1.1e-5f, 0.0f}, false},
                      // Each axis alone is inside; together they are not.
                      NearCase{{0.8e-5f, 0.8e-5f, 0.0f}, false}, NearCase{{0.0f, 0.0f, 1.1e-5f}, false}));

struct EulerCase {
    const char* name;
    Vec3 degrees;
    Vec3 input;
    Vec3 expected;
};

class MathFromEulerDegrees : public ::testing::TestWithParam<EulerCase> {};

TEST_P(MathFromEulerDegrees, TurnsAxesTheGameWay) {
    const EulerCase& c = GetParam();
    ExpectNear(math::FromEulerDegrees(c.degrees) * c.input, c.expected);
}

// Forward is +z, right +x and up +y; the signs in the table below depend on this.
const Vec3 kForward{0, 0, 1}, kBack{0, 0, -1}, kRight{1, 0, 0}, kLeft{-1, 0, 0}, kUp{0, 1, 0},
    kDown{0, -1, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, MathFromEulerDegrees,
    ::testing::Values(EulerCase{"NoRotation", {0, 0, 0}, kForward, kForward},
                      EulerCase{"YawRightTurnsForwardToRight", {0, 90, 0}, kForward, kRight},
                      EulerCase{"YawLeftTurnsForwardToLeft", {0, -90, 0}, kForward, kLeft},
                      EulerCase{"YawHalfTurnFacesBack", {0, 180, 0}, kForward, kBack},
                      EulerCase{"PitchDownTurnsForwardDown", {90, 0, 0}, kForward, kDown},
                      EulerCase{"PitchUpTurnsForwardUp", {-90, 0, 0}, kForward, kUp},
                      EulerCase{"RollTurnsRightToUp", {0, 0, 90}, kRight, kUp},
                      // Order: z, then x, then y. Up pitched forward, then yawed right.
                      EulerCase{"PitchBeforeYaw", {90, 90, 0}, kUp, kRight},
                      // Right rolled up stays up through the yaw; yaw first would leave it back.
                      EulerCase{"RollBeforeYaw", {0, 90, 90}, kRight, kUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Math, ToEulerDegreesUndoesFromEulerDegrees) {
    // Different angles can give one rotation, as 300 and -60 degrees do, so the angles are not
    // compared. Three axes landing in the same places prove the rotations equal.
    for (Vec3 degrees : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 350}, Vec3{300, 100, 5}}) {
        const Quat q = math::FromEulerDegrees(degrees);
        const Quat back = math::FromEulerDegrees(math::ToEulerDegrees(q));
        for (const Vec3& axis : {kForward, kRight, kUp})
            ExpectNear(back * axis, q * axis);
    }
}

TEST(Math, NlerpTakesTheShortWayRound) {
    // 170° and -170° are 20° apart through 180°; the long way passes through 0°.
    const Quat a = math::FromEulerDegrees({0, 170, 0});
    const Quat b = math::FromEulerDegrees({0, -170, 0});
    // Guards the setup: half angles of 85 and -85 degrees give a dot product of cos 170°, about
    // -0.98. Without a negative dot the sign flip that picks the short way would go untested.
    ASSERT_LT(glm::dot(a, b), 0.0f);
    ExpectNear(math::Nlerp(a, b, 0.5f) * kForward, kBack);
    // -b is the same rotation with a positive dot product, so the result must not change.
    ExpectNear(math::Nlerp(a, -b, 0.5f) * kForward, kBack);
}

TEST(Math, NlerpEndsAtItsEndsAndClampsTheFraction) {
    const Quat a = math::FromEulerDegrees({0, 30, 0});
    const Quat b = math::FromEulerDegrees({0, 90, 0});
    ExpectNear(math::Nlerp(a, b, 0.0f) * kForward, a * kForward);
    ExpectNear(math::Nlerp(a, b, 1.0f) * kForward, kRight);
    ExpectNear(math::Nlerp(a, b, 2.0f) * kForward, kRight);
    ExpectNear(math::Nlerp(a, b, -1.0f) * kForward, a * kForward);
    // A plain blend of these two, 60 degrees apart, has length of about 0.97 at 0.3, so this fails
    // if the result is not normalised.
    EXPECT_NEAR(glm::length(math::Nlerp(a, b, 0.3f)), 1.0f, 1e-6f);
}

}  // namespace
