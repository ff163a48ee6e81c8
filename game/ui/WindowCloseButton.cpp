/*
 * Closes the window found on or above its object when its own button is clicked. A missing button
 * is logged in Awake, while a missing window only makes the click do nothing.
 */
#include "game/ui/WindowCloseButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/shared/Window.h"

namespace game {

void WindowCloseButton::Awake() {
    _button = GetComponent<engine::Button>();
    _parentWindow = GetComponentInParent<Window>(true);
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &WindowCloseButton::OnButtonClicked));
    else
        engine::log::Warning("WindowCloseButton \"{}\": no button on its object; it closes nothing",
                             GetGameObject().GetName());
}

void WindowCloseButton::OnButtonClicked() {
    Window* window = _parentWindow.Get();
    if (window && window->IsOpened())
        window->Close();
}

}  // namespace game
