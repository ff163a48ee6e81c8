#pragma once

#include <vector>

namespace game {

struct GateConfig;

/// Where one gate slot stands: the gate is turned by yRotation degrees about the vertical axis.
struct GateSlotPlacement {
    float x = 0.0f;
    float z = 0.0f;
    float yRotation = 0.0f;
};

/// The rows of both tracks, two slots per row, first gate of a row first.
struct GateLayout {
    std::vector<GateSlotPlacement> gates;
    std::vector<GateSlotPlacement> oppositeGates;

    /// Player rows every zDistance from startPosition.z while below endPosition.z; the rival rows step
    /// down from enemyStartPosition.z and stay on the last row once it reaches enemyEndPosition.z.
    /// A zDistance that is not positive lays out nothing (the loop would never end).
    static GateLayout Build(const GateConfig& config);
};

}  // namespace game
