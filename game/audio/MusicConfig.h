#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

/// The two themes and how loud they play.
struct MusicConfig {
    /// Audio clip id of the theme outside stages (at start-up and after a stage finishes); empty for none.
    std::string themeMainMenu;
    /// Audio clip id of the theme while a stage runs; empty for none.
    std::string themeGameplay;
    /// The music source's own volume, under the engine's music volume. [Limit: 0..1]
    float volume = 1.0f;
};

BOOST_DESCRIBE_STRUCT(MusicConfig, (), (themeMainMenu, themeGameplay, volume))

}  // namespace game
