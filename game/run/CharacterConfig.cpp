/*
 * Sets the ranges a crowd record must keep and names the one field that refers to a template.
 */
#include "game/run/CharacterConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<CharacterConfig> CharacterConfig::Limits() {
    using engine::FieldLimits;
    // Spacing must exceed zero since GetOffset multiplies by it: at 0 every member would share one
    // point, and the search for ground would have no reach.
    return FieldLimits<CharacterConfig>()
        .Within(&CharacterConfig::initialCount, 0, kMaxPoolMembers)
        .AtLeast(&CharacterConfig::speed, 0.0f)
        .Above(&CharacterConfig::spacingMultiplier, 0.0f)
        .AtLeast(&CharacterConfig::separationWeight, 0.0f)
        .Above(&CharacterConfig::collisionQueryRange, 0.0f)
        .AtLeast(&CharacterConfig::pathOptimizationRange, 0.0f)
        .Above(&CharacterConfig::maxAgentRadius, 0.0f)
        .Above(&CharacterConfig::placementDistance, 0.0f);
}

std::vector<engine::AssetCheck> CharacterConfig::NamedAssets() {
    return {
        {"navigationGround", asset::kTemplate, {}},
    };
}

}  // namespace game
