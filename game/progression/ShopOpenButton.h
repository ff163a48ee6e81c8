#pragma once

#include "engine/core/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class Window;

/// Opens the shop's window from the main menu; a window already open is left as it is.
class ShopOpenButton final : public engine::Component {
public:
    engine::Ref<Window> shopWindow;

protected:
    void Awake() override;

private:
    void OnButtonClicked();

    engine::Ref<engine::Button> _button;
    engine::Connections _connections;
};

}  // namespace game
