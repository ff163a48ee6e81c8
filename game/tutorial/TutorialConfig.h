#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "game/tutorial/TutorialStateConfig.h"

namespace game {

/// Every tutorial step, in authored order: steps of one stage that chain must stand next to each other.
struct TutorialConfig {
    std::vector<TutorialStateConfig> states;
    /// A gate row counts as in view once it stands no farther than this ahead of the crowd's leader.
    /// [Limit: >= 0]
    float gateRowViewDistance = 12.0f;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<TutorialConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(TutorialConfig, (), (states, gateRowViewDistance))

}  // namespace game
