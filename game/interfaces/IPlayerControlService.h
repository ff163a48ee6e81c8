#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace game {

class PlayerControlDragModule;
class PlayerControlJoystickModule;

/// The finger on the screen and the few hardware keys the game reacts to.
class IPlayerControlService {
public:
    virtual ~IPlayerControlService() = default;

    virtual engine::Subscribable<engine::Key>& OnPhysicalButtonPressed() = 0;

    /// Both modules exist once the service is constructed and are never replaced, so collaborators
    /// may subscribe to them in their own Construct.
    virtual PlayerControlDragModule& DragModule() const = 0;
    virtual PlayerControlJoystickModule& JoystickModule() const = 0;
    /// The joystick module's deflection, every frame the finger is held, for listeners outside the
    /// crowd run (the steering hint) that cannot see the module itself.
    virtual engine::Subscribable<engine::Vec3>& OnJoystick() const = 0;
    virtual bool PlayerControlsEnabled() const = 0;
};

}  // namespace game
