#pragma once

#include "engine/core/Math.h"

namespace game {

/// The primary pointer as the steering modules see it in one frame; at most one
/// of the three states.
struct PlayerControlPointer {
    bool wentDown = false;
    bool held = false;
    bool cameUp = false;
    /// Pixels from the bottom-left corner; z is always 0.
    engine::Vec3 position{0.0f, 0.0f, 0.0f};
    float screenHeight = 0.0f;
};

}  // namespace game
