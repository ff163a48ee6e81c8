/*
 * Flips the vibration setting on each click and shows it on up to two images. Construct reads the
 * stored state and draws it before listening for clicks. A click then updates the copy in memory,
 * the sprites and the store, and lastly raises the shared event that passes the new state on.
 */
#include "game/haptics/ToggleHapticsButton.h"

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/haptics/HapticsPrefsStrings.h"

namespace game {

engine::Event<bool>& ToggleHapticsButton::ToggledEvent() {
    static engine::Event<bool> hapticsToggled;
    return hapticsToggled;
}

bool ToggleHapticsButton::ReadSwitch(const engine::Prefs& prefs, const engine::Haptics& haptics) {
    // The fallback applies only when nothing is stored: a capable device gives 1 and reads as on,
    // while a stored 0 or 2 reads as off whatever the device can do.
    return prefs.GetInt(HapticsPrefsStrings::HAPTICS_ENABLED, haptics.IsSupported() ? 1 : 0) == 1;
}

void ToggleHapticsButton::Construct(engine::Prefs& prefs, engine::Haptics& haptics) {
    _prefs = &prefs;
    _button = GetComponent<engine::Button>();
    _buttonImage = GetComponent<engine::Image>();
    _currentlyActive = ReadSwitch(prefs, haptics);
    RefreshSprite();
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &ToggleHapticsButton::OnButtonClicked));
    else
        engine::log::Error(
            "ToggleHapticsButton \"{}\": no Button on its object; vibration cannot be switched",
            GetGameObject().GetName());
}

void ToggleHapticsButton::OnDestroy() {
    _connections.Clear();
}

void ToggleHapticsButton::OnButtonClicked() {
    _currentlyActive = !_currentlyActive;
    RefreshSprite();
    _prefs->SetInt(HapticsPrefsStrings::HAPTICS_ENABLED, _currentlyActive ? 1 : 0);
    // Raised last, so a listener that reads the store already finds the new value.
    ToggledEvent().Raise(_currentlyActive);
}

void ToggleHapticsButton::RefreshSprite() {
    // Each image is optional, and one that is missing is skipped.
    if (engine::Image* shown = image.Get())
        shown->SetSpriteId(_currentlyActive ? activeSprite : inactiveSprite);
    if (engine::Image* own = _buttonImage.Get())
        own->SetSpriteId(_currentlyActive ? activeButtonSprite : inactiveButtonSprite);
}

}  // namespace game
