#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/run/MovementConfig.h"
#include "game/run/MovementStep.h"

namespace {

using engine::Vec3;
using game::MovementConfig;

constexpr float kFrame = 0.02f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct AdvanceCase {
    const char* name;
    Vec3 start;
    float joystickX;
    Vec3 expected;
};

class MoverAdvance : public testing::TestWithParam<AdvanceCase> {};

TEST_P(MoverAdvance, MovesForwardAndSidewaysWithinTheLimits) {
    const AdvanceCase& c = GetParam();
    MovementConfig config;  // speed 5, right speed 0.5, limits -2..2
    ExpectNear(game::movement::Advance(c.start, c.joystickX, kFrame, config.forwardSpeed, config),
               c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoverAdvance,
    testing::Values(AdvanceCase{"StraightAhead", {0, 0, 0}, 0.0f, {0, 0, 0.1f}},
                    AdvanceCase{"FullRight", {0, 0, 0}, 1.0f, {0.01f, 0, 0.1f}},
                    AdvanceCase{"HalfLeft", {0, 0, 0}, -0.5f, {-0.005f, 0, 0.1f}},
                    AdvanceCase{"RightAtTheLimitStaysThere", {2, 0, 7}, 1.0f, {2, 0, 7.1f}},
                    AdvanceCase{"LeftAtTheLimitStaysThere", {-2, 0, 7}, -1.0f, {-2, 0, 7.1f}},
                    AdvanceCase{"StartBeyondRightIsPulledIn", {5, 0, 0}, 0.0f, {2, 0, 0.1f}},
                    AdvanceCase{"StartBeyondLeftIsPulledIn", {-9, 0, 0}, 1.0f, {-2, 0, 0.1f}},
                    AdvanceCase{"HeightIsKept", {0, -0.17f, 3}, 1.0f, {0.01f, -0.17f, 3.1f}}),
    [](const testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

TEST(MoverAdvance, FiftyHeldFramesCoverFiveUnits) {
    MovementConfig config;
    Vec3 p{0, 0, 0};
    for (int i = 0; i < 50; ++i)
        p = game::movement::Advance(p, 0.0f, kFrame, config.forwardSpeed, config);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
}

TEST(MoverAdvance, ZeroFrameTimeStandsStillButStillClamps) {
    MovementConfig config;
    ExpectNear(game::movement::Advance({1, 0, 4}, 1.0f, 0.0f, config.forwardSpeed, config), {1, 0, 4});
    ExpectNear(game::movement::Advance({3, 0, 4}, 0.0f, 0.0f, config.forwardSpeed, config), {2, 0, 4});
}

struct EndCase {
    const char* name;
    Vec3 position;
    bool reached;
};

class MoverEnd : public testing::TestWithParam<EndCase> {};

TEST_P(MoverEnd, TestsAgainstTheShiftedEndPointIgnoringX) {
    const EndCase& c = GetParam();
    MovementConfig config;  // test point (y -0.17, z 366), radius 3
    EXPECT_EQ(game::movement::HasReachedEnd(c.position, config), c.reached);
}

INSTANTIATE_TEST_SUITE_P(Table, MoverEnd,
                         testing::Values(EndCase{"Start", {0, -0.17f, 0}, false},
                                         EndCase{"JustShort", {0, -0.17f, 362.99f}, false},
                                         EndCase{"ExactlyAtTheRadius", {0, -0.17f, 363}, true},
                                         EndCase{"Past", {0, -0.17f, 366}, true},
                                         EndCase{"FarSidewaysStillCounts", {100, -0.17f, 364}, true},
                                         EndCase{"TooHighAbove", {0, 10, 366}, false},
                                         EndCase{"BeyondTheFarSide", {0, -0.17f, 369.5f}, false}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(MoverEnd, UsesTheAuthoredOffsetAndRadius) {
    MovementConfig config;
    config.levelEndPosition = {0, 0, 100};
    config.endOffset = {0, 0, 0};
    config.winDistance = 1;
    EXPECT_FALSE(game::movement::HasReachedEnd({0, 0, 98.9f}, config));
    EXPECT_TRUE(game::movement::HasReachedEnd({0, 0, 99}, config));
    EXPECT_TRUE(game::movement::HasReachedEnd({0, 0, 101}, config));
}

}  // namespace
