/*
 * Requires a gold factor of at least 1 in the adverts' settings.
 */
#include "game/publisher/AdsConfig.h"

namespace game {

engine::FieldLimits<AdsConfig> AdsConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<AdsConfig>().AtLeast(&AdsConfig::multiplyGoldFactor, 1);
}

}  // namespace game
