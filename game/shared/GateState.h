#pragma once

#include "engine/core/Math.h"

namespace game {

struct GateDefinition;

/// What the rest of the game may know of one gate: where it stands, what it does, and whether the
/// crowd has met it. A snapshot; `definition` lives until the gate is shown again.
struct GateState {
    engine::Vec3 position{};
    /// Null for a shown slot without a definition and for every hidden slot.
    const GateDefinition* definition = nullptr;
    bool shown = false;
    bool triggered = false;
};

}  // namespace game
