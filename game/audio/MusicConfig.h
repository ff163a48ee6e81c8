#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// The two themes and how loud they play.
struct MusicConfig {
    /// Audio clip id of the theme outside stages (at start-up and after a stage finishes); empty for none.
    std::string themeMainMenu;
    /// Audio clip id of the theme while a stage runs; empty for none.
    std::string themeGameplay;
    /// The music source's own volume, under the engine's music volume. [Limit: 0..1]
    float volume = 1.0f;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<MusicConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(MusicConfig, (), (themeMainMenu, themeGameplay, volume))

}  // namespace game
