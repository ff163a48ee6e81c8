#pragma once

#include <boost/describe/class.hpp>

namespace game {

/// The advertising service's authored settings.
struct AdsConfig {
    /// A watched "MultiplyGold" advert makes the stage's earned gold this many times in all, paying the
    /// difference. [Limit: >= 1]
    int multiplyGoldFactor = 3;
};

BOOST_DESCRIBE_STRUCT(AdsConfig, (), (multiplyGoldFactor))

}  // namespace game
