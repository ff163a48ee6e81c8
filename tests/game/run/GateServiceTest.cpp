#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/run/GateConfig.h"
#include "game/run/GateDefinition.h"
#include "game/run/GateLayout.h"
#include "game/run/GateRules.h"

namespace {

using game::GateConfig;
using game::GateDefinition;
using game::GateLayout;
using game::GateSlotPlacement;
using game::gates::kEmptySlot;

GateConfig ExampleConfig() {
    GateConfig config;
    config.startPosition = {-1.5f, 0.2f, 10};
    config.endPosition = {1.5f, 0, 40};
    config.enemyStartPosition = {4, 0, 100};
    config.enemyEndPosition = {7, 0, 75};
    config.zDistance = 10;
    return config;
}

void ExpectSlot(const GateSlotPlacement& slot, float x, float z, float yRotation) {
    EXPECT_FLOAT_EQ(slot.x, x);
    EXPECT_FLOAT_EQ(slot.z, z);
    EXPECT_FLOAT_EQ(slot.yRotation, yRotation);
}

TEST(GateLayout, PlayerRowsStepUpAndRivalRowsStepDownFromOneStepBelowTheirStart) {
    const GateLayout layout = GateLayout::Build(ExampleConfig());
    ASSERT_EQ(layout.gates.size(), 6u);
    ASSERT_EQ(layout.oppositeGates.size(), 6u);
    const float playerZ[] = {10, 20, 30};
    const float rivalZ[] = {90, 80, 70};
    for (int row = 0; row < 3; ++row) {
        ExpectSlot(layout.gates[2 * row], -1.5f, playerZ[row], 0);
        ExpectSlot(layout.gates[2 * row + 1], 1.5f, playerZ[row], 0);
        ExpectSlot(layout.oppositeGates[2 * row], 4, rivalZ[row], 180);
        ExpectSlot(layout.oppositeGates[2 * row + 1], 7, rivalZ[row], 180);
    }
}

TEST(GateLayout, RivalRowsStayOnTheLastRowOnceTheyPassTheirEnd) {
    GateConfig config = ExampleConfig();
    config.endPosition.z = 60;  // five player rows
    const GateLayout layout = GateLayout::Build(config);
    ASSERT_EQ(layout.oppositeGates.size(), 10u);
    const float rivalZ[] = {90, 80, 70, 70, 70};
    for (int row = 0; row < 5; ++row)
        EXPECT_FLOAT_EQ(layout.oppositeGates[2 * row].z, rivalZ[row]) << "row " << row;
}

TEST(GateLayout, AnEndAtTheStartLaysNoRow) {
    GateConfig config = ExampleConfig();
    config.endPosition.z = config.startPosition.z;
    const GateLayout layout = GateLayout::Build(config);
    EXPECT_TRUE(layout.gates.empty());
    EXPECT_TRUE(layout.oppositeGates.empty());
}

TEST(GateLayout, ANonPositiveStepIsReportedInsteadOfLoopingForever) {
    for (float step : {0.0f, -1.0f}) {
        engine::LogCapture log;
        GateConfig config = ExampleConfig();
        config.zDistance = step;
        const GateLayout layout = GateLayout::Build(config);
        EXPECT_TRUE(layout.gates.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "zDistance"), 1);
    }
}

GateDefinition Still(int value) {
    GateDefinition def;
    def.value = value;
    return def;
}
GateDefinition Moving(int value) {
    GateDefinition def = Still(value);
    def.isMoving = true;
    return def;
}

/// Plays back scripted draws and counts them; runs out as 1 (never a random
/// skip).
struct ScriptedDraws {
    std::vector<float> values;
    int calls = 0;
    float operator()() {
        const int i = calls++;
        return i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 1.0f;
    }
};

std::vector<int> Assign(int slots, const std::vector<GateDefinition>& defs, float skipRate,
                        ScriptedDraws& draws) {
    return game::gates::AssignDefinitions(slots, defs, skipRate, [&] { return draws(); });
}

constexpr int E = kEmptySlot;

TEST(GateAssignment, WithNoSkipRateEveryDefinitionTakesTheNextSlot) {
    ScriptedDraws draws{{0.0f, 0.0f, 0.0f}};
    EXPECT_EQ(Assign(6, {Still(1), Still(2), Still(3)}, 0.0f, draws), (std::vector<int>{0, 1, 2, E, E, E}));
    EXPECT_EQ(draws.calls, 3);  // slots with no definition left draw nothing
}

TEST(GateAssignment, NoDefinitionsLeavesEverySlotEmpty) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(4, {}, 0.5f, draws), (std::vector<int>{E, E, E, E}));
    EXPECT_EQ(draws.calls, 0);
}

TEST(GateAssignment, MoreDefinitionsThanSlotsShowsTheFirstOnes) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(4, {Still(1), Still(2), Still(3), Still(4), Still(5), Still(6)}, 0.0f, draws),
              (std::vector<int>{0, 1, 2, 3}));
}

TEST(GateAssignment, AMovingGateIsFollowedByExactlyOneEmptySlot) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(6, {Moving(1), Still(2), Still(3)}, 0.0f, draws), (std::vector<int>{0, E, 1, 2, E, E}));
}

TEST(GateAssignment, TwoMovingDefinitionsInARow) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(6, {Moving(1), Moving(2), Still(3)}, 0.0f, draws), (std::vector<int>{0, E, 1, E, 2, E}));
    EXPECT_EQ(draws.calls, 5);  // the empty slots after a moving gate still draw
}

TEST(GateAssignment, ARandomSkipOffersTheSameDefinitionToTheNextSlot) {
    ScriptedDraws draws{{0.5f, 0.005f, 0.5f, 0.5f}};
    EXPECT_EQ(Assign(4, {Still(1), Moving(2), Still(3)}, 0.01f, draws), (std::vector<int>{0, E, 1, E}));
    // the moving definition was skipped at random, shown in slot 2, then slot 3
    // stays empty and the last definition no longer fits
}

TEST(GateAssignment, ADrawEqualToTheSkipRateIsNotASkip) {
    ScriptedDraws draws{{0.25f, 0.2499f}};
    EXPECT_EQ(Assign(3, {Still(1), Still(2)}, 0.25f, draws), (std::vector<int>{0, E, 1}));
}

TEST(GateAssignment, ASkipRateOfOneSkipsEverything) {
    ScriptedDraws draws{{0.0f, 0.3f, 0.99f, 0.999f}};
    EXPECT_EQ(Assign(4, {Still(1)}, 1.0f, draws), (std::vector<int>{E, E, E, E}));
    EXPECT_EQ(draws.calls, 4);
}

struct SweepCase {
    double gameTime;
    float speed;
    float expected;
};

class GateSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(GateSweep, IsATriangleWaveBetweenBothEnds) {
    const SweepCase& c = GetParam();
    EXPECT_NEAR(game::gates::SweepFraction(c.gameTime, c.speed), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, GateSweep,
                         testing::Values(SweepCase{0.0, 3.0f, 0.0f}, SweepCase{1.0 / 6.0, 3.0f, 0.5f},
                                         SweepCase{1.0 / 3.0, 3.0f, 1.0f}, SweepCase{0.5, 3.0f, 0.5f},
                                         SweepCase{2.0 / 3.0, 3.0f, 0.0f}, SweepCase{10.25, 1.0f, 0.25f},
                                         SweepCase{11.25, 1.0f, 0.75f}, SweepCase{5.0, 0.0f, 0.0f}));

TEST(GateReach, IgnoresHeightAndIncludesTheEdge) {
    EXPECT_TRUE(game::gates::IsWithinReach({0, 0, 10}, {0, 50, 10}, 1.0f));
    EXPECT_TRUE(game::gates::IsWithinReach({0, 0, 10}, {0.5f, 0, 10.5f}, 1.0f));
    EXPECT_TRUE(game::gates::IsWithinReach({0, 0, 10}, {0, 0, 9}, 1.0f));
    EXPECT_FALSE(game::gates::IsWithinReach({0, 0, 10}, {0.8f, 0, 10.8f}, 1.0f));
    // running between the gates of a row 3 apart, 1.5 from each, reaches neither
    EXPECT_FALSE(game::gates::IsWithinReach({-1.5f, 0, 10}, {0, 0, 10}, 1.0f));
    EXPECT_FALSE(game::gates::IsWithinReach({1.5f, 0, 10}, {0, 0, 10}, 1.0f));
}

TEST(GateClosest, NearestAlongTheTrackWithTiesToTheEarliest) {
    const std::vector<float> zs{10, 10, 20, 20, 30, 30};
    EXPECT_EQ(game::gates::ClosestIndex(zs, 0.0f), 0);
    EXPECT_EQ(game::gates::ClosestIndex(zs, 14.0f), 0);
    // halfway between two rows: the first gate of the earlier row
    EXPECT_EQ(game::gates::ClosestIndex(zs, 15.0f), 0);
    EXPECT_EQ(game::gates::ClosestIndex(zs, 16.0f), 2);
    EXPECT_EQ(game::gates::ClosestIndex(zs, 99.0f), 4);
    EXPECT_EQ(game::gates::ClosestIndex({}, 5.0f), -1);
}

}  // namespace
