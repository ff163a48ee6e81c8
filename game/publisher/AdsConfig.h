#pragma once

#include <boost/describe/class.hpp>

#include "engine/data/FieldLimits.h"

namespace game {

/// The advertising service's authored settings.
struct AdsConfig {
    /// A watched "MultiplyGold" advert makes the stage's earned gold this many times in all, paying the
    /// difference. [Limit: >= 1]
    int multiplyGoldFactor = 3;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<AdsConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(AdsConfig, (), (multiplyGoldFactor))

}  // namespace game
