#include "game/redlight/LightConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

namespace {
// Every wait of the sequence is over within a minute, so every stage ends.
constexpr float kMaxWait = 60.0f;
}  // namespace

engine::FieldLimits<LightConfig> LightConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<LightConfig>()
        .AtLeast(&LightConfig::speed, 0.0f)
        .AtLeast(&LightConfig::blinkingSpeed, 0.0f)
        .Within(&LightConfig::waitAfterTriggeringGate, 0.0f, kMaxWait)
        .Within(&LightConfig::waitBeforeRedLight, 0.0f, kMaxWait)
        .Within(&LightConfig::redLightDuration, 0.0f, kMaxWait)
        .Within(&LightConfig::scaleDuration, 0.0f, kMaxWait);
}

std::vector<engine::AssetCheck> LightConfig::NamedAssets() {
    return {
        {"lightMat", asset::kMaterial, {}},
    };
}

}  // namespace game
