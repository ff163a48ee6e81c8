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
    /// Whether announcements are shown at all; off on creation, so a game without them stays quiet.
    bool canShow = false;
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(AnnouncementsConfig, (), (labelPrefab, canShow))

}  // namespace game
