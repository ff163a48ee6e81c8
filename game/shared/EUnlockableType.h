#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace game {

/// Category of a shop item. The game sells a single category today; prices, selection and
/// purchase order are still kept per category so a second one needs no new code.
enum class EUnlockableType : std::int32_t {
    None = 0,
};

BOOST_DESCRIBE_ENUM(EUnlockableType, None)

}  // namespace game
