#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// The floating announcement label.
struct AnnouncementsConfig {
    /// Template id of the label (an object carrying an AnnouncementLabel); empty on creation.
    std::string labelPrefab;
};

BOOST_DESCRIBE_STRUCT(AnnouncementsConfig, (), (labelPrefab))

}  // namespace game
