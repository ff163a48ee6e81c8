#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/run/PlayerControlDragModule.h"
#include "game/run/PlayerControlJoystickModule.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

class IPlayerLoop;
struct PlayerControlConfig;

/// Reads the finger and the listed hardware keys once per tick and hands them to the steering modules.
class PlayerControlService final : public IPlayerControlService {
public:
    engine::Subscribable<engine::Key>& OnPhysicalButtonPressed() override { return _onPhysicalButtonPressed; }
    // Dereferences a pointer that Construct fills, as the two joystick accessors do, so call these
    // only after Construct has run.
    PlayerControlDragModule& DragModule() const override { return *_dragModule; }
    PlayerControlJoystickModule& JoystickModule() const override { return *_joystickModule; }
    engine::Subscribable<engine::Vec3>& OnJoystick() const override { return _joystickModule->OnJoystick(); }
    bool PlayerControlsEnabled() const override { return _playerControlsEnabled; }

private:
    friend class engine::ContainerAccess;

    void Construct(const PlayerControlConfig& config, IPlayerLoop& playerLoop, const engine::Input& input);
    void CheckInput();

    engine::Event<engine::Key> _onPhysicalButtonPressed;
    // Kept by address here and by reference in both modules, so the config must outlive this
    // service.
    const PlayerControlConfig* _config = nullptr;
    const engine::Input* _input = nullptr;
    std::unique_ptr<PlayerControlDragModule> _dragModule;
    std::unique_ptr<PlayerControlJoystickModule> _joystickModule;
    // The listed keys, resolved once from their names.
    std::vector<engine::Key> _handledKeys;
    bool _playerControlsEnabled = false;
};

}  // namespace game
