#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

struct PlayerControlConfig;
struct PlayerControlPointer;

/// A virtual joystick anchored where the finger went down; a full deflection
/// has length 1.
class PlayerControlJoystickModule {
public:
    explicit PlayerControlJoystickModule(const PlayerControlConfig& config) : _config(config) {}
    PlayerControlJoystickModule(const PlayerControlJoystickModule&) = delete;
    PlayerControlJoystickModule& operator=(const PlayerControlJoystickModule&) = delete;

    /// Raised with (0, 0, 0) on the frame the finger goes down.
    engine::Subscribable<engine::Vec3>& OnJoystickStarted() { return _onJoystickStarted; }
    /// Raised every frame the finger is held, with the deflection (length 0 to
    /// 1).
    engine::Subscribable<engine::Vec3>& OnJoystick() { return _onJoystick; }
    /// Raised with (0, 0, 0) on the frame the finger comes up.
    engine::Subscribable<engine::Vec3>& OnJoystickEnded() { return _onJoystickEnded; }

    /// One frame of the gesture; the service calls it.
    void Tick(const PlayerControlPointer& pointer);

    /// Deflection for a finger `offset` pixels from the anchor: clamped to the
    /// radius, zero inside the dead zone, then scaled so the radius is 1.
    static engine::Vec3 Deflection(const engine::Vec3& offset, float screenHeight, float size,
                                   float deadZone);

private:
    const PlayerControlConfig& _config;
    engine::Vec3 _previousTouchPosition{0.0f, 0.0f, 0.0f};
    engine::Event<engine::Vec3> _onJoystickStarted;
    engine::Event<engine::Vec3> _onJoystick;
    engine::Event<engine::Vec3> _onJoystickEnded;
};

}  // namespace game
