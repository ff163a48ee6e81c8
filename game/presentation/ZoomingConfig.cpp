/*
 * Refuses a zero or negative maxDistance, which the zoom step is divided by.
 */
#include "game/presentation/ZoomingConfig.h"

namespace game {

engine::FieldLimits<ZoomingConfig> ZoomingConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<ZoomingConfig>().Above(&ZoomingConfig::maxDistance, 0.0f);
}

}  // namespace game
