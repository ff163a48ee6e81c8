#include "game/run/ClashingConfig.h"

namespace game {

namespace {
// Every wait of the clash is over within a minute, so every stage ends.
constexpr float kMaxWait = 60.0f;
}  // namespace

engine::FieldLimits<ClashingConfig> ClashingConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<ClashingConfig>()
        .AtLeast(&ClashingConfig::minDuration, 0.0f)
        .Ordered(&ClashingConfig::minDuration, &ClashingConfig::maxDuration)
        .Within(&ClashingConfig::maxDuration, 0.0f, kMaxWait)
        .Within(&ClashingConfig::waitUntilStart, 0.0f, kMaxWait)
        .Within(&ClashingConfig::enemyWaitLimit, 0.0f, kMaxWait);
}

}  // namespace game
