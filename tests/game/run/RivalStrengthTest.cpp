/*
 * Pins three calculations for a rival's size: the best count a run of gates can reach, the share
 * of it a rival may have, and the clamp after a gate. The gate arithmetic is handed in as a
 * function, so Apply here stands beside PerfectCount as its rule for one gate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/run/RivalStrength.h"
#include "game/shared/GateDefinition.h"

namespace {

using game::GateDefinition;
using game::GateType;

GateDefinition Def(GateType type, int value) {
    GateDefinition def;
    def.type = type;
    def.value = value;
    return def;
}

int Apply(const GateDefinition& def, int count) {
    switch (def.type) {
        case GateType::Add:
            return count + def.value;
        case GateType::Subtract:
            return count - def.value;
        case GateType::Multiply:
            return count * def.value;
        case GateType::Divide:
            // A zero divisor yields 0 instead of undefined behaviour; other quotients truncate, so
            // 1 divided by 2 gives 0.
            return def.value != 0 ? count / def.value : 0;
    }
    return count;
}

TEST(RivalStrength, APerfectRunTakesTheBetterGateOfEveryRowWithinThePool) {
    const std::vector<std::vector<GateDefinition>> rows{
        {Def(GateType::Add, 5), Def(GateType::Subtract, 2)},     // 6
        {Def(GateType::Divide, 2), Def(GateType::Multiply, 3)},  // 18
        {},                                                      // a row with nothing shown
        {Def(GateType::Subtract, 20), Def(GateType::Add, 2)},    // 20
        {Def(GateType::Multiply, 2)}};                           // a moving gate alone: 40
    EXPECT_EQ(game::rival::PerfectCount(rows, 1, 200, Apply), 40);
    // The same rows climb 6, 18, 18, 20, and the last doubling to 40 is cut to 30.
    EXPECT_EQ(game::rival::PerfectCount(rows, 1, 30, Apply), 30);  // the pool bounds it
    EXPECT_EQ(game::rival::PerfectCount({}, 1, 200, Apply), 1);
}

TEST(RivalStrength, TheRivalStaysBelowAPerfectRunAndNeverEmpty) {
    struct Case {
        float strength;
        int perfect;
        int most;
    };
    // Strength 1.0 of 200 gives 199, one below perfect; with a perfect count of 1 the floor of one
    // member wins over that rule.
    const Case cases[] = {{0.5f, 100, 50}, {0.99f, 200, 198}, {1.0f, 200, 199}, {2.0f, 50, 49},
                          {0.01f, 100, 1}, {0.0f, 100, 1},    {-1.0f, 100, 1},  {0.9f, 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(game::rival::MostMembers(c.strength, c.perfect), c.most)
            << "strength " << c.strength << " of " << c.perfect;
}

TEST(RivalStrength, AGateLeavesTheRivalBetweenOneMemberAndItsMost) {
    EXPECT_EQ(game::rival::KeptCount(-5, 80), 1);
    EXPECT_EQ(game::rival::KeptCount(0, 80), 1);
    EXPECT_EQ(game::rival::KeptCount(40, 80), 40);
    EXPECT_EQ(game::rival::KeptCount(300, 80), 80);
    // The floor of one also wins over a most of 0.
    EXPECT_EQ(game::rival::KeptCount(3, 0), 1);
}

}  // namespace
