/*
 * Sets a floor of zero under the three gold amounts: zero itself passes, a negative amount does
 * not.
 */
#include "game/gold/GoldConfig.h"

namespace game {

engine::FieldLimits<GoldConfig> GoldConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<GoldConfig>()
        .AtLeast(&GoldConfig::startingGold, 0)
        .AtLeast(&GoldConfig::stageSuccessGold, 0)
        .AtLeast(&GoldConfig::stageFailureGold, 0);
}

}  // namespace game
