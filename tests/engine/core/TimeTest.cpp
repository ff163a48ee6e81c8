/*
 * Drives the engine clock by hand, one Advance call per frame, and checks what it reports
 * afterwards. Advance returns how many fixed steps the frame owes, while the getters describe the
 * latest frame and the running totals. Scale and holds slow or stop game time but leave real time
 * and the frame count running. Every test builds its own Time, so no state passes between them.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Time, ScaleZeroKeepsGameTimeStillWhileRealTimeRuns) {
    engine::Time time;
    time.Advance(0.5f);
    time.SetTimeScale(0.0f);
    // Counting starts after the first frame, so the fixed steps owed for its half second stay out
    // of the sum.
    int fixedSteps = 0;
    for (int i = 0; i < 10; ++i)
        fixedSteps += time.Advance(0.1f);
    // 0.5 has an exact binary form, so game time can be compared exactly. 0.1f has none, and ten
    // of them add up with rounding, so real time gets a tolerance.
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.5);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(time.RealTime(), 1.5, 1e-6);
    EXPECT_EQ(fixedSteps, 0);
    EXPECT_EQ(time.FrameCount(), 11);
}

TEST(Time, ScaleMultipliesTheDelta) {
    engine::Time time;
    time.SetTimeScale(0.5f);
    time.Advance(0.2f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
    EXPECT_NEAR(time.GameTime(), 0.1, 1e-7);
    EXPECT_NEAR(time.RealTime(), 0.2, 1e-7);
}

TEST(Time, ANegativeScaleOrDeltaCountsAsZero) {
    engine::Time time;
    time.SetTimeScale(-2.0f);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.SetTimeScale(1.0f);
    EXPECT_EQ(time.Advance(-1.0f), 0);
    EXPECT_EQ(time.RealTime(), 0.0);
    EXPECT_EQ(time.GameTime(), 0.0);
    EXPECT_EQ(time.FrameCount(), 1);
}

// One row of the table: deltas[i] is fed to Advance as frame i, and steps[i] is the number of
// fixed steps it must return.
struct FixedCase {
    const char* name;
    float fixedDelta;
    std::vector<float> deltas;
    std::vector<int> steps;
};

class TimeFixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(TimeFixedSteps, CountFollowsTheDeltas) {
    const FixedCase& c = GetParam();
    engine::Time time;
    time.SetFixedDeltaTime(c.fixedDelta);
    std::vector<int> steps;
    for (float delta : c.deltas)
        steps.push_back(time.Advance(delta));
    EXPECT_EQ(steps, c.steps);
}

// The remainder row traced: 0.016 is short of 0.02, so no step; 0.032 gives one and leaves 0.012;
// then 0.028, 0.024 and 0.020 give one each. In the stall row 0.5 would be 25 steps; 8 run and the
// other 17 are dropped, so the next 0.01 gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeFixedSteps,
    ::testing::Values(
        FixedCase{"OneStepPerFrameAtTheStep", 0.02f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        FixedCase{"ShortFramesShareAStep", 0.02f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        FixedCase{"LongFramesTakeSeveral", 0.02f, {0.05f, 0.03f}, {2, 2}},
        // 60 frames a second against 50 steps: the remainder carries over.
        FixedCase{"RemainderCarriesOver", 0.02f, {0.016f, 0.016f, 0.016f, 0.016f, 0.016f}, {0, 1, 1, 1, 1}},
        FixedCase{"ZeroDeltaTakesNone", 0.02f, {0.0f, 0.0f}, {0, 0}},
        FixedCase{"OwnStepLength", 0.1f, {0.25f, 0.05f}, {2, 1}},
        // A long stall does not make the next frame run a flood of catch-up steps.
        FixedCase{"AStallTakesAtMostEightAndDropsTheRest", 0.02f, {0.5f, 0.01f}, {8, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Time, AStepLengthThatIsNotPositiveIsIgnored) {
    engine::Time time;
    time.SetFixedDeltaTime(0.0f);
    time.SetFixedDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST(Time, TheClockStandsStillWhileAnyHoldIsHeldAndEachOwnerReleasesOnlyItsOwn) {
    engine::Time time;
    // The variables serve as identities through their addresses; their values are not used.
    int prompt = 0, advert = 0;
    time.Hold(&prompt);
    time.Hold(&advert);
    time.Hold(&prompt);  // twice under one owner is one hold
    time.Advance(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    time.Release(&prompt);
    EXPECT_TRUE(time.IsHeld()) << "the advert still holds";
    EXPECT_FALSE(time.IsHeldBy(&prompt));
    time.Release(&prompt);  // a release with nothing held leaves the others alone
    time.Advance(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
    time.Release(&advert);
    EXPECT_FALSE(time.IsHeld());
    // TimeScale reads 0 during a hold, yet the scale set before it comes back once the last owner
    // lets go.
    EXPECT_EQ(time.TimeScale(), 1.0f);
    time.Advance(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
}

TEST(Time, AHoldTakenDuringAFrameStopsTheClockFromTheNextFrameOn) {
    engine::Time time;
    int owner = 0;
    time.Advance(0.1f);
    time.Hold(&owner);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f) << "the frame under way keeps its delta";
    EXPECT_EQ(time.TimeScale(), 0.0f);
    time.Advance(0.1f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
}

}  // namespace
