/*
 * Drives the joystick and drag modules directly with hand-made pointer frames and records the
 * events they raise. Both modules keep state between ticks, so the order of the Tick calls is part
 * of each scenario: the joystick measures from the touch-down point, the drag from the previous
 * pointer position. Offsets are given in pixels and come out scaled by the screen height, which
 * each pointer frame carries along.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlDragModule.h"
#include "game/run/PlayerControlJoystickModule.h"
#include "game/run/PlayerControlPointer.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::Vec3;
using game::PlayerControlConfig;
using game::PlayerControlPointer;

constexpr float kScreenHeight = 2000.0f;
// Away from the origin, so a module that reported the raw position instead of the offset from the
// touch would fail.
const Vec3 kAnchor{500.0f, 700.0f, 0.0f};

// The three flags are down, held and up in that order. These helpers set exactly one of them, so a
// touch-down frame is not also a held one.
PlayerControlPointer Down(Vec3 at) {
    return {true, false, false, at, kScreenHeight};
}
PlayerControlPointer Held(Vec3 at) {
    return {false, true, false, at, kScreenHeight};
}
PlayerControlPointer Up(Vec3 at) {
    return {false, false, true, at, kScreenHeight};
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct JoystickCase {
    const char* name;
    Vec3 offset;  // pixels from the anchor
    Vec3 expected;
};

class JoystickDeflection : public testing::TestWithParam<JoystickCase> {};

// Radius 0.2 of a 2000-pixel screen is 400 pixels, the dead zone 20 pixels.
TEST_P(JoystickDeflection, HeldFingerReportsItsClampedScaledOffset) {
    const JoystickCase& c = GetParam();
    PlayerControlConfig config;
    game::PlayerControlJoystickModule joystick(config);
    test::EventRecorder<Vec3> values(joystick.OnJoystick());
    joystick.Tick(Down(kAnchor));
    joystick.Tick(Held(kAnchor + c.offset));
    ASSERT_EQ(values.Count(), 1u);
    ExpectNear(std::get<0>(values.Last()), c.expected);
}

// DiagonalBeyondRadius is 500 pixels long and is cut to 400 along its own direction, giving (240,
// 320) / 400 = (0.6, 0.8). At the dead zone's edge, 20 pixels report 20 / 400 = 0.05: the edge
// itself is outside the zone, and values are not rescaled to start from zero there.
INSTANTIATE_TEST_SUITE_P(ScreenHeight2000, JoystickDeflection,
                         testing::Values(JoystickCase{"QuarterRadius", {100, 0, 0}, {0.25f, 0, 0}},
                                         JoystickCase{"BeyondRadiusIsClamped", {600, 0, 0}, {1, 0, 0}},
                                         JoystickCase{"DiagonalBeyondRadius", {300, 400, 0}, {0.6f, 0.8f, 0}},
                                         JoystickCase{"ExactlyTheRadius", {400, 0, 0}, {1, 0, 0}},
                                         JoystickCase{"InsideTheDeadZone", {10, 0, 0}, {0, 0, 0}},
                                         JoystickCase{"ExactlyTheDeadZone", {20, 0, 0}, {0.05f, 0, 0}},
                                         JoystickCase{"LeftAndDown", {-200, -100, 0}, {-0.5f, -0.25f, 0}},
                                         JoystickCase{"NoMovement", {0, 0, 0}, {0, 0, 0}}),
                         [](const testing::TestParamInfo<JoystickCase>& info) { return info.param.name; });

TEST(Joystick, DownAndUpFramesRaiseOnlyStartedAndEnded) {
    PlayerControlConfig config;
    game::PlayerControlJoystickModule joystick(config);
    test::EventRecorder<Vec3> started(joystick.OnJoystickStarted());
    test::EventRecorder<Vec3> held(joystick.OnJoystick());
    test::EventRecorder<Vec3> ended(joystick.OnJoystickEnded());

    joystick.Tick(Down(kAnchor));
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(held.Count(), 0u);
    EXPECT_EQ(ended.Count(), 0u);
    ExpectNear(std::get<0>(started.Last()), {0, 0, 0});

    joystick.Tick(Held(kAnchor + Vec3{100, 0, 0}));
    joystick.Tick(Held(kAnchor + Vec3{200, 0, 0}));
    EXPECT_EQ(held.Count(), 2u);
    ExpectNear(std::get<0>(held.Last()), {0.5f, 0, 0});  // still measured from the touch-down anchor

    joystick.Tick(Up(kAnchor + Vec3{300, 0, 0}));
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(held.Count(), 2u);
    EXPECT_EQ(ended.Count(), 1u);
    ExpectNear(std::get<0>(ended.Last()), {0, 0, 0});

    // With no flag set the finger is idle, so the total stays at 1 started + 2 held + 1 ended.
    joystick.Tick(PlayerControlPointer{false, false, false, kAnchor, kScreenHeight});
    EXPECT_EQ(started.Count() + held.Count() + ended.Count(), 4u);
}

TEST(Joystick, ANewTouchMovesTheAnchor) {
    PlayerControlConfig config;
    game::PlayerControlJoystickModule joystick(config);
    test::EventRecorder<Vec3> held(joystick.OnJoystick());
    joystick.Tick(Down({0, 0, 0}));
    joystick.Tick(Up({0, 0, 0}));
    joystick.Tick(Down({1000, 0, 0}));
    // 100 pixels from the new anchor is 0.25. Measured from the first touch it would be 1100
    // pixels, clamped to 1.
    joystick.Tick(Held({1100, 0, 0}));
    ExpectNear(std::get<0>(held.Last()), {0.25f, 0, 0});
}

TEST(Joystick, ADeadZoneWiderThanTheRadiusAlwaysReportsZero) {
    PlayerControlConfig config;
    // This makes the dead zone 600 pixels against a radius of 400. The offset is clamped to the
    // radius before the dead zone is tested, so even 5000 pixels counts as 400 and stays inside.
    config.joystickDeadZone = 0.3f;
    game::PlayerControlJoystickModule joystick(config);
    test::EventRecorder<Vec3> held(joystick.OnJoystick());
    joystick.Tick(Down(kAnchor));
    for (float dx : {100.0f, 400.0f, 599.0f, 5000.0f}) {
        joystick.Tick(Held(kAnchor + Vec3{dx, 0, 0}));
        ExpectNear(std::get<0>(held.Last()), {0, 0, 0});
    }
}

TEST(Joystick, ADegenerateScreenOrRadiusReportsZeroRatherThanNaN) {
    // A screen height of zero and a radius share of zero both give a radius of 0 pixels, which the
    // offset must not be divided by.
    ExpectNear(game::PlayerControlJoystickModule::Deflection({100, 0, 0}, 0.0f, 0.2f, 0.01f), {0, 0, 0});
    ExpectNear(game::PlayerControlJoystickModule::Deflection({100, 0, 0}, 2000.0f, 0.0f, 0.01f), {0, 0, 0});
}

// A held frame reports the move since the previous position over the screen height: 70 / 2000 =
// 0.035, then 50 / 2000 = 0.025 from the touch-down, then 40 / 2000 = 0.02 in y. The lift raises
// no move, although the finger ends 50 pixels further right.
TEST(Drag, FirstHeldFrameIsMeasuredFromTheTouchDown) {
    PlayerControlConfig config;
    game::PlayerControlDragModule drag(config);
    test::EventRecorder<Vec3> started(drag.OnDragStarted());
    test::EventRecorder<Vec3> moved(drag.OnDrag());
    test::EventRecorder<Vec3> ended(drag.OnDragEnded());

    drag.Tick(Held({70, 0, 0}));  // held with no touch-down seen: measured from the origin
    drag.Tick(Down({200, 100, 0}));
    drag.Tick(Held({250, 100, 0}));
    drag.Tick(Held({250, 140, 0}));
    drag.Tick(Up({300, 140, 0}));

    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(ended.Count(), 1u);
    ASSERT_EQ(moved.Count(), 3u);
    ExpectNear(std::get<0>(moved.Calls()[0]), {0.035f, 0, 0});
    ExpectNear(std::get<0>(moved.Calls()[1]), {0.025f, 0, 0});
    ExpectNear(std::get<0>(moved.Calls()[2]), {0, 0.02f, 0});
}

TEST(Drag, AmplitudeScalesTheDelta) {
    PlayerControlConfig config;
    config.dragAmplitude = 3.0f;
    game::PlayerControlDragModule drag(config);
    test::EventRecorder<Vec3> moved(drag.OnDrag());
    drag.Tick(Down({0, 0, 0}));
    drag.Tick(Held({-50, 0, 0}));
    // -50 / 2000 = -0.025, times the amplitude of 3.
    ExpectNear(std::get<0>(moved.Last()), {-0.075f, 0, 0});
}

}  // namespace
