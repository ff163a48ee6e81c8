#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/nav/NavWorld.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/GateType.h"

// Small helpers the crowd tests share.
namespace crowdtest {

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A flat 40 x 40 walkable ground centred on the origin, for crowds that do not need the track.
inline bool BuildFlatGround(engine::Engine& engine) {
    engine::NavMeshBuildInput ground;
    ground.walkables = {
        engine::NavBox{engine::Vec3(-20.0f, -0.1f, -20.0f), engine::Vec3(20.0f, 0.0f, 20.0f)}};
    ground.cellSize = 0.2f;
    return engine.GetNav().Build(ground);
}

inline game::GateDefinition Gate(game::GateType type, int value) {
    game::GateDefinition def;
    def.type = type;
    def.value = value;
    return def;
}

}  // namespace crowdtest
