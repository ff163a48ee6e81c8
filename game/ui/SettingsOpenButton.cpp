/*
 * Turns a click on any such button into one shared request event that listeners can subscribe to.
 */
#include "game/ui/SettingsOpenButton.h"

#include "engine/ui/Button.h"
#include "game/ui/ButtonLookup.h"

namespace game {

engine::Event<>& SettingsOpenButton::RequestEvent() {
    // Created on first use, so a listener may subscribe before any button exists.
    static engine::Event<> settingsWindowRequested;
    return settingsWindowRequested;
}

void SettingsOpenButton::Awake() {
    _button = OwnButton(*this, "SettingsOpenButton");
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &SettingsOpenButton::OnButtonClicked));
}

void SettingsOpenButton::OnButtonClicked() {
    RequestEvent().Raise();
}

}  // namespace game
