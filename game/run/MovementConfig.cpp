#include "game/run/MovementConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<MovementConfig> MovementConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<MovementConfig>()
        .AtLeast(&MovementConfig::forwardSpeed, 0.0f)
        .AtLeast(&MovementConfig::rightSpeed, 0.0f)
        .Ordered(&MovementConfig::minX, &MovementConfig::maxX)
        .AtLeast(&MovementConfig::winDistance, 0.0f);
}

std::vector<engine::AssetCheck> MovementConfig::NamedAssets() {
    return {
        {"prefab", asset::kTemplate, {}},
    };
}

}  // namespace game
