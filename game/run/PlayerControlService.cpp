#include "game/run/PlayerControlService.h"

#include "engine/input/Input.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlPointer.h"

namespace game {

void PlayerControlService::Construct(const PlayerControlConfig& config, IPlayerLoop& playerLoop,
                                     const engine::Input& input) {
    _config = &config;
    _input = &input;
    _playerControlsEnabled = true;
    // Every name is a key: content loading refuses a record that lists anything else.
    for (const std::string& name : config.handledPhysicalButtons)
        if (const auto key = engine::KeyFromName(name))
            _handledKeys.push_back(*key);
    _dragModule = std::make_unique<PlayerControlDragModule>(config);
    _joystickModule = std::make_unique<PlayerControlJoystickModule>(config);
    playerLoop.OnUpdateTick().Subscribe(this, &PlayerControlService::CheckInput);
}

void PlayerControlService::CheckInput() {
    if (!_playerControlsEnabled)
        return;
    const engine::Input& input = *_input;
    for (engine::Key key : _handledKeys)
        if (input.KeyDown(key))
            _onPhysicalButtonPressed.Raise(key);

    // The input layer keeps "held" true on the touch-down frame; the modules want one state a frame.
    PlayerControlPointer pointer;
    pointer.wentDown = input.PointerDown();
    pointer.held = !pointer.wentDown && input.PointerHeld();
    pointer.cameUp = !pointer.wentDown && !pointer.held && input.PointerUp();
    const engine::Vec2 position = input.PointerPosition();
    pointer.position = engine::Vec3(position.x, position.y, 0.0f);
    pointer.screenHeight = static_cast<float>(input.ScreenHeight());

    if (_config->useJoystick)
        _joystickModule->Tick(pointer);
    if (_config->useDrag)
        _dragModule->Tick(pointer);
}

}  // namespace game
