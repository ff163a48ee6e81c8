/*
 * Pins down Eased by exact results at and beyond both ends, by known points on some curves, and by
 * how far the back eases leave the 0 to 1 range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::Eased;

// The end checks cover just the eases listed here, so a new one must be added by hand.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                              Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                              Ease::OutSine, Ease::InOutSine, Ease::InBack,     Ease::OutBack};

class EveryEase : public testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Compared exactly, because a tween can only land on its end value if progress 1 gives exactly
    // 1.
    EXPECT_EQ(Eased(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Eased(GetParam(), 1.0f), 1.0f);
}

TEST_P(EveryEase, ClampsProgressOutsideTheRound) {
    EXPECT_EQ(Eased(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(Eased(GetParam(), 3.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, testing::ValuesIn(kAllEases));

struct MidpointCase {
    Ease ease;
    float t;
    float expected;
};

class EaseMidpoints : public testing::TestWithParam<MidpointCase> {};

TEST_P(EaseMidpoints, FollowTheirCurve) {
    const MidpointCase& c = GetParam();
    EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseMidpoints,
    testing::Values(MidpointCase{Ease::Linear, 0.25f, 0.25f}, MidpointCase{Ease::InQuad, 0.5f, 0.25f},
                    MidpointCase{Ease::OutQuad, 0.5f, 0.75f}, MidpointCase{Ease::InOutQuad, 0.25f, 0.125f},
                    MidpointCase{Ease::InOutQuad, 0.75f, 0.875f}, MidpointCase{Ease::OutCubic, 0.5f, 0.875f},
                    MidpointCase{Ease::InOutSine, 0.5f, 0.5f},
                    MidpointCase{Ease::OutSine, 1.0f / 3.0f, 0.5f}));

TEST(EaseBack, OvershootsPastTheEndAndUndershootsTheStart) {
    float highest = 0.0f;
    float lowest = 0.0f;
    // Samples 0.01 to 0.99; the ends are fixed at 0 and 1 and could not show an overshoot.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highest = std::max(highest, Eased(Ease::OutBack, t));
        lowest = std::min(lowest, Eased(Ease::InBack, t));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, -0.05f);
}

}  // namespace
