/*
 * Declares the value limits of the control record and the field holding key names.
 */
#include "game/run/PlayerControlConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<PlayerControlConfig> PlayerControlConfig::Limits() {
    using engine::FieldLimits;
    // Deflection is scaled by the radius, so zero is refused; a zero dead zone is allowed.
    return FieldLimits<PlayerControlConfig>()
        .Above(&PlayerControlConfig::joystickSize, 0.0f)
        .AtLeast(&PlayerControlConfig::joystickDeadZone, 0.0f);
}

std::vector<engine::AssetCheck> PlayerControlConfig::NamedAssets() {
    return {
        {"handledPhysicalButtons", asset::kKey, {}},
    };
}

}  // namespace game
