/*
 * Sets the ranges a sniper record must keep and lists the two of its fields that name templates.
 */
#include "game/redlight/SniperConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<SniperConfig> SniperConfig::Limits() {
    using engine::FieldLimits;
    // killMinRate must stay above zero because HandleKilling adds drawn pauses until their sum
    // passes zero; pauses of zero would keep its inner loop running forever.
    return FieldLimits<SniperConfig>()
        .Within(&SniperConfig::bulletsPerSniper, 1, kMaxBulletsPerGun)
        .AtLeast(&SniperConfig::bulletWait, 0.0f)
        .Ordered(&SniperConfig::bulletMinSpeed, &SniperConfig::bulletMaxSpeed)
        .AtLeast(&SniperConfig::bulletDuration, 0.0f)
        .Above(&SniperConfig::killMinRate, 0.0f)
        .Ordered(&SniperConfig::killMinRate, &SniperConfig::killMaxRate);
}

std::vector<engine::AssetCheck> SniperConfig::NamedAssets() {
    return {
        {"prefab", asset::kTemplate, {}},
        {"sniperBulletPrefab", asset::kTemplate, {}},
    };
}

}  // namespace game
