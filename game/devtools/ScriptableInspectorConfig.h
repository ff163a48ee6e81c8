#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

/// The records the record editor shows, in display order, by their type's name ("MovementConfig").
struct ScriptableInspectorConfig {
    std::vector<std::string> configs;

    /// Where content lives, set by the installer and never authored: Export refuses to write there.
    std::string contentFolder;
};

BOOST_DESCRIBE_STRUCT(ScriptableInspectorConfig, (), (configs))

}  // namespace game
