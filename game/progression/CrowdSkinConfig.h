#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "game/progression/CrowdHat.h"

namespace game {

/// What the player's crowd wears while one shop item is selected.
struct CrowdSkinConfig {
    /// The shop item's id.
    std::string itemId;
    /// Worn by whatever the member is coloured with its crowd's colour.
    engine::Color bodyColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color hatColor{1.0f, 1.0f, 1.0f, 1.0f};
    CrowdHat hat = CrowdHat::None;
};

BOOST_DESCRIBE_STRUCT(CrowdSkinConfig, (), (itemId, bodyColor, hatColor, hat))

/// The skins of the shop's items; an item without one leaves the crowd in its own look.
struct CrowdSkinsConfig {
    std::vector<CrowdSkinConfig> skins;
};

BOOST_DESCRIBE_STRUCT(CrowdSkinsConfig, (), (skins))

}  // namespace game
