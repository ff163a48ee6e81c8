#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"

namespace game {

/// The floating announcement label.
struct AnnouncementsConfig {
    /// Template id of the label (an object carrying an AnnouncementLabel); empty on creation.
    std::string labelPrefab;
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(AnnouncementsConfig, (), (labelPrefab))

}  // namespace game
