#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/shared/EUnlockableType.h"

namespace game {

/// One item of the shop's catalogue.
struct UnlockableConfig {
    /// Unique within the catalogue, and the only thing saved about an item, so it must never contain
    /// the ";" that separates saved ids.
    std::string id;
    EUnlockableType type = EUnlockableType::None;
    /// Sprite id of the item's picture in the shop.
    std::string storeImage;

    bool operator==(const UnlockableConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(UnlockableConfig, (), (id, type, storeImage))

}  // namespace game
