/*
 * Computes one frame of the mover's run and tests for the end of the track from its arguments
 * alone, keeping no state between calls.
 */
#include "game/run/MovementStep.h"

#include "game/run/MovementConfig.h"

namespace game::movement {

engine::Vec3 Advance(const engine::Vec3& position, float joystickX, float deltaTime, float speed,
                     const MovementConfig& config) {
    const engine::Vec3 velocity =
        speed * engine::math::kForward + joystickX * config.rightSpeed * engine::math::kRight;
    engine::Vec3 next = position + deltaTime * velocity;
    // Not Clamp(): an inverted pair of limits still lands on minX rather than in between.
    if (next.x < config.minX)
        next.x = config.minX;
    else if (next.x > config.maxX)
        next.x = config.maxX;
    return next;
}

bool HasReachedEnd(const engine::Vec3& position, const MovementConfig& config) {
    const engine::Vec3& end = config.levelEndPosition;
    const engine::Vec3& offset = config.endOffset;
    // The offset is taken off the end point: with end z 100 and offset z 2, dz is 0 at z 98.
    const float dy = position.y - end.y + offset.y;
    const float dz = position.z - end.z + offset.z;
    // Comparing squares avoids a square root, and the limit itself counts as reached.
    return dy * dy + dz * dz <= config.winDistance * config.winDistance;
}

}  // namespace game::movement
