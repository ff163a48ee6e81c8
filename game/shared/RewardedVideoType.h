#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

/// Why a rewarded advert is shown; analytics reports the value's name.
enum class RewardedVideoType : std::int32_t {
    None = 0,
    MultiplyGold = 1,
};

BOOST_DESCRIBE_ENUM(RewardedVideoType, None, MultiplyGold)

}  // namespace game
