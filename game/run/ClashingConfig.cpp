#include "game/run/ClashingConfig.h"

namespace game {

engine::FieldLimits<ClashingConfig> ClashingConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<ClashingConfig>()
        .AtLeast(&ClashingConfig::minDuration, 0.0f)
        .Ordered(&ClashingConfig::minDuration, &ClashingConfig::maxDuration)
        .AtLeast(&ClashingConfig::waitUntilStart, 0.0f)
        .AtLeast(&ClashingConfig::enemyWaitLimit, 0.0f);
}

}  // namespace game
