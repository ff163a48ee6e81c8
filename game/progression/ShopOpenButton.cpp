/*
 * Connects the button on the same object to the shop window: Awake hooks up the click, and each
 * click opens the window unless it is already open.
 */
#include "game/progression/ShopOpenButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/shared/Window.h"

namespace game {

void ShopOpenButton::Awake() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &ShopOpenButton::OnButtonClicked));
    else
        engine::log::Error("ShopOpenButton \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
}

// A window reference that is not set makes the tap do nothing.
void ShopOpenButton::OnButtonClicked() {
    // Opening an open window would restart its fade.
    if (Window* window = shopWindow.Get(); window != nullptr && !window->IsOpened())
        window->Open();
}

}  // namespace game
