#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/data/FieldLimits.h"

namespace game {

/// The gold a stage pays and what a new player starts with.
struct GoldConfig {
    /// The balance while the store holds none yet. [Limit: >= 0]
    std::int32_t startingGold = 0;
    /// Paid when a stage is won. [Limit: >= 0]
    std::int32_t stageSuccessGold = 100;
    /// Paid when a stage is lost, so a losing streak still brings the shop nearer. [Limit: >= 0]
    std::int32_t stageFailureGold = 20;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<GoldConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(GoldConfig, (), (startingGold, stageSuccessGold, stageFailureGold))

}  // namespace game
