/*
 * Pairs a key event raised by the test with real drag and joystick modules, so joystick events
 * come from the module itself and not from a field here.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlDragModule.h"
#include "game/run/PlayerControlJoystickModule.h"

namespace test {

/// Always enabled; the modules are real ones on a default configuration.
class FakePlayerControlService : public game::IPlayerControlService {
public:
    engine::Subscribable<engine::Key>& OnPhysicalButtonPressed() override { return pressed; }
    game::PlayerControlDragModule& DragModule() const override { return _drag; }
    game::PlayerControlJoystickModule& JoystickModule() const override { return _joystick; }
    engine::Subscribable<engine::Vec3>& OnJoystick() const override { return _joystick.OnJoystick(); }
    bool PlayerControlsEnabled() const override { return true; }
    engine::Event<engine::Key> pressed;

private:
    // Must stay declared before both modules: members initialise in declaration order, and each
    // module is constructed from it.
    game::PlayerControlConfig _config;
    // Mutable because the const accessors hand out non-const references.
    mutable game::PlayerControlDragModule _drag{_config};
    mutable game::PlayerControlJoystickModule _joystick{_config};
};

}  // namespace test
