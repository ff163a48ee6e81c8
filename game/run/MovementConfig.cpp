#include "game/run/MovementConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

namespace {
// The mover reaches the end of the track in finite time, and a speed past the ceiling would cross
// it between two frames.
constexpr float kMinForwardSpeed = 0.1f;
constexpr float kMaxForwardSpeed = 1000.0f;
}  // namespace

engine::FieldLimits<MovementConfig> MovementConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<MovementConfig>()
        .Within(&MovementConfig::forwardSpeed, kMinForwardSpeed, kMaxForwardSpeed)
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
