/*
 * Turns the pointer's state in each frame into joystick events. Tick stores the anchor when the
 * finger goes down, and Deflection measures the held frames against it.
 */
#include "game/run/PlayerControlJoystickModule.h"

#include <glm/geometric.hpp>

#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlPointer.h"

namespace game {

namespace {
constexpr float kMinDirectionLength = 0.00001f;
}

void PlayerControlJoystickModule::Tick(const PlayerControlPointer& pointer) {
    if (pointer.wentDown) {
        _onJoystickStarted.Raise(engine::Vec3{0.0f});
        _previousTouchPosition = pointer.position;
    } else if (pointer.held) {
        // The anchor stays put while held, so a still finger keeps its deflection instead of
        // dropping to zero.
        _onJoystick.Raise(Deflection(pointer.position - _previousTouchPosition, pointer.screenHeight,
                                     _config.joystickSize, _config.joystickDeadZone));
    } else if (pointer.cameUp) {
        _onJoystickEnded.Raise(engine::Vec3{0.0f});
        _previousTouchPosition = pointer.position;
    }
}

engine::Vec3 PlayerControlJoystickModule::Deflection(const engine::Vec3& offset, float screenHeight,
                                                     float size, float deadZone) {
    // A zero screen or radius would divide into NaN and send the mover flying;
    // report no deflection.
    if (!(screenHeight > 0.0f) || !(size > 0.0f))
        return engine::Vec3{0.0f};
    engine::Vec3 d = offset / screenHeight;
    // With size 0.2 on a 1000-pixel screen, 300 pixels gives 0.3, is cut to 0.2 and returns length
    // 1.
    if (glm::dot(d, d) >= size * size) {
        const float length = glm::length(d);
        d = length > kMinDirectionLength ? d / length * size : engine::Vec3{0.0f};
    }
    // Nothing is rescaled past the dead zone: with 0.01 and size 0.2, output starts at 0.05.
    if (glm::dot(d, d) < deadZone * deadZone)
        d = engine::Vec3{0.0f};
    return d / size;
}

}  // namespace game
