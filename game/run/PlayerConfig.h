#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// The player's crowd: what its members and its counter are made from.
struct PlayerConfig {
    /// Template ids of the members; each member of the pool is made from one picked at random.
    std::vector<std::string> prefabs{"PlayerCharacter"};
    /// Template id of the floating counter (an object carrying a CounterView).
    std::string counterPrefab = "Counter";
    /// Added to the mean position of the living members to place the counter.
    engine::Vec3 offset{0.0f, 2.0f, 0.0f};
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<PlayerConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(PlayerConfig, (), (prefabs, counterPrefab, offset))

}  // namespace game
