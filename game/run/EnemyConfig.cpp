/*
 * Sets what a rival record must satisfy to load: at least one member template, a non-negative
 * reach and a gate chance from 0 to 1.
 */
#include "game/run/EnemyConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<EnemyConfig> EnemyConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<EnemyConfig>()
        .NotEmpty(&EnemyConfig::prefabs)
        .AtLeast(&EnemyConfig::distance, 0.0f)
        .Within(&EnemyConfig::successRate, 0.0f, 1.0f);
}

std::vector<engine::AssetCheck> EnemyConfig::NamedAssets() {
    return {
        {"prefabs", asset::kTemplate, {}},
        {"counterPrefab", asset::kTemplate, {}},
    };
}

}  // namespace game
