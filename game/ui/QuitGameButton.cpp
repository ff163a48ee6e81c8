/*
 * Quits the application when the button on this object is clicked.
 */
#include "game/ui/QuitGameButton.h"

#include "engine/ui/Button.h"
#include "game/ui/ButtonLookup.h"

namespace game {

void QuitGameButton::Construct(engine::Application& application) {
    _application = &application;
}

void QuitGameButton::Awake() {
    _button = OwnButton(*this, "QuitGameButton");
    // With no button there is nothing to connect.
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &QuitGameButton::OnButtonClicked));
}

void QuitGameButton::OnButtonClicked() {
    // A click that comes before Construct has supplied the application is ignored.
    if (_application != nullptr)
        _application->Quit();
}

}  // namespace game
