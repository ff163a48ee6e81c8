#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/run/GateConfig.h"
#include "game/run/GateLayout.h"

namespace {

using game::GateConfig;
using game::GateLayout;
using game::GateSlotPlacement;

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

}  // namespace
