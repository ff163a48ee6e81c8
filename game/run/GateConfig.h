#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// Where the gate rows of both tracks stand and how the gates behave.
struct GateConfig {
    /// Template id of one gate (an object carrying a GateView).
    std::string prefab = "Gate";
    /// x: first gate of every player row and one end of a moving gate's sweep; y: height of every gate;
    /// z: the first player row.
    engine::Vec3 startPosition{0.0f, 0.0f, 0.0f};
    /// x: first gate of every rival row; z: rival rows start one step below it.
    engine::Vec3 enemyStartPosition{0.0f, 0.0f, 0.0f};
    /// x: second gate of every player row and the other end of the sweep; z: rows are laid only below it.
    engine::Vec3 endPosition{0.0f, 0.0f, 0.0f};
    /// x: second gate of every rival row; z: rival rows stop stepping once they reach it.
    engine::Vec3 enemyEndPosition{0.0f, 0.0f, 0.0f};
    /// World units between consecutive rows; the layout would never end otherwise.
    /// [Limit: >= 1, and at most 1000 rows between the start and end positions]
    float zDistance = 1.0f;
    /// Horizontal reach of a gate. [Limit: >= 0]
    float triggerDistance = 1.0f;
    /// Sweeps per second of moving gates, one sweep being one side to the other. [Limit: >= 0]
    float sideMoveSpeed = 3.0f;
    /// Chance that a slot is left empty. [Limit: 0..1]
    float skipRate = 0.01f;
    /// Material ids of gates that grow and shrink the crowd.
    std::string positiveMaterial = "GatePositive";
    std::string negativeMaterial = "GateNegative";
    /// Ceilings of the rows laid out: past them a typo would lay out rows for ever.
    static constexpr float kMinRowDistance = 1.0f;
    static constexpr int kMaxGateRows = 1000;

    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<GateConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(GateConfig, (),
                      (prefab, startPosition, enemyStartPosition, endPosition, enemyEndPosition, zDistance,
                       triggerDistance, sideMoveSpeed, skipRate, positiveMaterial, negativeMaterial))

}  // namespace game
