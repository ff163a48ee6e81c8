#pragma once

#include "engine/core/Math.h"

namespace game {

struct MovementConfig;

/// The mover's rules for one frame, free of the engine so every edge can be tested directly.
namespace movement {

/// Position after `deltaTime` seconds at forward speed `speed` with joystick x `joystickX`; only x is
/// clamped to the side limits, so an authored start outside them is pulled in by the first held frame.
engine::Vec3 Advance(const engine::Vec3& position, float joystickX, float deltaTime, float speed,
                     const MovementConfig& config);

/// True when the mover is within `winDistance` of the end point shifted by `endOffset`; x takes no part.
bool HasReachedEnd(const engine::Vec3& position, const MovementConfig& config);

}  // namespace movement
}  // namespace game
