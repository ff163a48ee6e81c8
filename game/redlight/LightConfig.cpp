#include "game/redlight/LightConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<LightConfig> LightConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<LightConfig>()
        .AtLeast(&LightConfig::speed, 0.0f)
        .AtLeast(&LightConfig::blinkingSpeed, 0.0f)
        .AtLeast(&LightConfig::waitAfterTriggeringGate, 0.0f)
        .AtLeast(&LightConfig::waitBeforeRedLight, 0.0f)
        .AtLeast(&LightConfig::redLightDuration, 0.0f)
        .AtLeast(&LightConfig::scaleDuration, 0.0f);
}

std::vector<engine::AssetCheck> LightConfig::NamedAssets() {
    return {
        {"lightMat", asset::kMaterial, {}},
    };
}

}  // namespace game
