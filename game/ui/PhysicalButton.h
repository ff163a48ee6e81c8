#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IPlayerControlService.h"

namespace engine {
class Button;
}

namespace game {

class Window;

/// A hardware key standing in for a tap on a button of an open window (the back key on "No").
class PhysicalButton final : public engine::Component, public engine::Injected<PhysicalButton> {
public:
    engine::Key triggerKey = engine::Key::Escape;

    /// The button clicked; the one on this object when left empty.
    void SetButton(engine::Button* button) { _button = button; }
    /// The window that must be open; the nearest one on this object or above when left empty.
    void SetParentWindow(Window* window) { _parentWindow = window; }

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IPlayerControlService& playerControlService);
    void OnPhysicalButtonPressed(engine::Key key);

    IPlayerControlService* _playerControlService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;
    engine::Connections _connections;
};

}  // namespace game
