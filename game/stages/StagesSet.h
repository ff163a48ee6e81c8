#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/shared/StageConfig.h"

namespace game {

/// A named list of stages; the installer picks one set by name, so several orders can be tried.
struct StagesSet {
    std::string setId = "Control";
    /// In play order; the list repeats once it runs out. [Limit: at least one stage]
    std::vector<StageConfig> stages;

    bool operator==(const StagesSet&) const = default;
};

BOOST_DESCRIBE_STRUCT(StagesSet, (), (setId, stages))

}  // namespace game
