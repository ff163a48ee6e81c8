/*
 * Computes the gate slots of both tracks in one loop, two per row. The player's z range sets the
 * number of rows, and the rival track gets as many.
 */
#include "game/run/GateLayout.h"

#include "engine/core/Log.h"
#include "game/run/GateConfig.h"

namespace game {

GateLayout GateLayout::Build(const GateConfig& config) {
    GateLayout layout;
    // Written as a negation so that NaN is refused too.
    if (!(config.zDistance > 0.0f)) {
        engine::log::Error("GateConfig.zDistance must be positive; no gates are laid out");
        return layout;
    }
    float z = config.startPosition.z;
    float enemyZ = config.enemyStartPosition.z;
    while (z < config.endPosition.z) {
        // Steps before placing: from 100 down to 90 by 4, the rival rows stand at 96, 92, 88 and
        // then 88 again.
        if (enemyZ > config.enemyEndPosition.z)
            enemyZ -= config.zDistance;
        layout.gates.push_back({config.startPosition.x, z, 0.0f});
        layout.gates.push_back({config.endPosition.x, z, 0.0f});
        layout.oppositeGates.push_back({config.enemyStartPosition.x, enemyZ, 180.0f});
        layout.oppositeGates.push_back({config.enemyEndPosition.x, enemyZ, 180.0f});
        // For example, 16777216 plus 1 rounds back to 16777216 in a float.
        const float next = z + config.zDistance;
        if (next == z)
            break;  // a step lost to float precision would never reach the end
        z = next;
    }
    return layout;
}

}  // namespace game
