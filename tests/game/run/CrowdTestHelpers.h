#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/run/GateDefinition.h"
#include "game/run/GateType.h"

// Small helpers the crowd tests share.
namespace crowdtest {

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline game::GateDefinition Gate(game::GateType type, int value) {
    game::GateDefinition def;
    def.type = type;
    def.value = value;
    return def;
}

}  // namespace crowdtest
