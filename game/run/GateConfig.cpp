/*
 * Bounds a gate layout, chiefly by how many rows its spacing yields, and lists the template and
 * materials it names.
 */
#include "game/run/GateConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/shared/AssetKinds.h"

namespace game {

namespace {

bool LaysFewRows(const GateConfig& c) {
    // The longer track decides, and the enemy's is measured start minus end: spans of 100 and 80
    // at a distance of 10 give 10 rows.
    const float rows =
        std::max(c.endPosition.z - c.startPosition.z, c.enemyStartPosition.z - c.enemyEndPosition.z) /
        c.zDistance;
    // A zero distance divides to infinity or NaN, so the finite test refuses it whatever the sign
    // of the span.
    return std::isfinite(rows) && rows <= static_cast<float>(GateConfig::kMaxGateRows);
}

}  // namespace

engine::FieldLimits<GateConfig> GateConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<GateConfig>()
        .AtLeast(&GateConfig::zDistance, kMinRowDistance)
        .Across(&GateConfig::zDistance, &LaysFewRows,
                "lays out more than " + std::to_string(kMaxGateRows) +
                    " rows between the start and end positions")
        .AtLeast(&GateConfig::triggerDistance, 0.0f)
        .AtLeast(&GateConfig::sideMoveSpeed, 0.0f)
        .Within(&GateConfig::skipRate, 0.0f, 1.0f);
}

std::vector<engine::AssetCheck> GateConfig::NamedAssets() {
    return {
        {"prefab", asset::kTemplate, {}},
        {"positiveMaterial", asset::kMaterial, {}},
        {"negativeMaterial", asset::kMaterial, {}},
    };
}

}  // namespace game
