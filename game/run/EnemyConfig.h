#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// The rival crowd: its members, where it starts, how it judges arrival and how it picks its gates.
struct EnemyConfig {
    /// Template ids of the rival's members (objects carrying a CharacterView and an EnemyView).
    std::vector<std::string> prefabs{"RivalCharacter"};
    /// Where the rival starts at every stage spawn.
    engine::Vec3 position{0.0f, 0.0f, 0.0f};
    /// How close along z the foremost member must come to a target to have reached it. [Limit: >= 0]
    float distance = 1.0f;
    /// Added to the track's end point for the arrival test at the end.
    engine::Vec3 endOffset{0.0f, 0.0f, 3.0f};
    /// Template id of the rival's counter (an object carrying a CounterView).
    std::string counterPrefab = "Counter";
    /// Counter scale with the camera fully in, and fully out.
    float startScale = 50.0f;
    float endScale = 1.0f;
    /// From the foremost member to its counter.
    engine::Vec3 offset{0.0f, 2.0f, 0.0f};
    /// Chance of taking the better gate of a row. [Limit: 0..1]
    float successRate = 0.5f;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<EnemyConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(EnemyConfig, (),
                      (prefabs, position, distance, endOffset, counterPrefab, startScale, endScale, offset,
                       successRate))

}  // namespace game
