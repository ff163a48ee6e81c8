#pragma once

#include "engine/core/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class Window;

/// Closes the window it sits in; a window already closing is left alone.
class WindowCloseButton final : public engine::Component {
protected:
    void Awake() override;

private:
    void OnButtonClicked();

    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;
    engine::Connections _connections;
};

}  // namespace game
