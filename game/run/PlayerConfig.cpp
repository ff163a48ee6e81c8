/*
 * Declares what a player crowd record must satisfy and which of its fields name templates.
 */
#include "game/run/PlayerConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<PlayerConfig> PlayerConfig::Limits() {
    using engine::FieldLimits;
    // Members are picked from this list, so it needs an entry.
    return FieldLimits<PlayerConfig>().NotEmpty(&PlayerConfig::prefabs);
}

std::vector<engine::AssetCheck> PlayerConfig::NamedAssets() {
    return {
        {"prefabs", asset::kTemplate, {}},
        {"counterPrefab", asset::kTemplate, {}},
    };
}

}  // namespace game
