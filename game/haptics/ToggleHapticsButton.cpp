/*
 * Links a button to the haptics switch in one direction and the switch to its pictures in the
 * other. A click only calls Toggle; the service's change event then brings RefreshSprite, which
 * reads the state back, so a change made elsewhere shows here as well.
 */
#include "game/haptics/ToggleHapticsButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/interfaces/IHapticFeedbackService.h"

namespace game {

void ToggleHapticsButton::Construct(IHapticFeedbackService& hapticsService) {
    _hapticsService = &hapticsService;
    _button = GetComponent<engine::Button>();
    _buttonImage = GetComponent<engine::Image>();
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &ToggleHapticsButton::OnButtonClicked));
    else
        engine::log::Error(
            "ToggleHapticsButton \"{}\": no Button on its object; vibration cannot be switched",
            GetGameObject().GetName());
    _connections.Add(hapticsService.OnEnabledChanged().Connect(this, &ToggleHapticsButton::RefreshSprite));
    // The event tells only of changes, so the first pictures are set here.
    RefreshSprite();
}

bool ToggleHapticsButton::IsActive() const {
    // Reads as off until Construct has run.
    return _hapticsService != nullptr && _hapticsService->IsEnabled();
}

void ToggleHapticsButton::OnDestroy() {
    _connections.Clear();
}

void ToggleHapticsButton::OnButtonClicked() {
    _hapticsService->Toggle();
}

void ToggleHapticsButton::RefreshSprite() {
    const bool on = IsActive();
    if (engine::Image* shown = image.Get())
        shown->SetSpriteId(on ? activeSprite : inactiveSprite);
    // When image is the button's own image, this second write is the one that stays.
    if (engine::Image* own = _buttonImage.Get())
        own->SetSpriteId(on ? activeButtonSprite : inactiveButtonSprite);
}

}  // namespace game
