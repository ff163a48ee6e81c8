/*
 * Marks labelPrefab as naming a template, for the content check to verify.
 */
#include "game/presentation/AnnouncementsConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

std::vector<engine::AssetCheck> AnnouncementsConfig::NamedAssets() {
    return {
        {"labelPrefab", asset::kTemplate, {}},
    };
}

}  // namespace game
