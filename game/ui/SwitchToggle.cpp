/*
 * Shows one of the player's switches and flips it on a click. InjectFrom picks the service by kind
 * and passes it to Construct. A click only toggles the service, whose change event then redraws
 * the sprites, so changes made elsewhere show up too.
 */
#include "game/ui/SwitchToggle.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/interfaces/IHapticFeedbackService.h"
#include "game/interfaces/IMusicService.h"
#include "game/interfaces/ISfxService.h"

namespace game {

namespace {

// What the player would lose without the button, for its error line.
const char* SwitchedThing(SwitchKind kind) {
    switch (kind) {
        case SwitchKind::Music:
            return "music";
        case SwitchKind::Effects:
            return "effects";
        case SwitchKind::Vibration:
            return "vibration";
    }
    return "the switch";
}

// Returning the shared ISwitch interface keeps the rest of the class independent of the kind. A
// value outside the enum gives null.
ISwitch* ServiceOf(SwitchKind kind, engine::Container& container) {
    switch (kind) {
        case SwitchKind::Music:
            return container.Resolve<IMusicService>();
        case SwitchKind::Effects:
            return container.Resolve<ISfxService>();
        case SwitchKind::Vibration:
            return container.Resolve<IHapticFeedbackService>();
    }
    return nullptr;
}

}  // namespace

bool SwitchToggle::InjectFrom(engine::Container& container) {
    ISwitch* service = ServiceOf(kind, container);
    // Without a service nothing is stored or connected, and IsActive stays false.
    if (service == nullptr)
        return false;
    Construct(*service);
    return true;
}

void SwitchToggle::Construct(ISwitch& service) {
    _switch = &service;
    _button = GetComponent<engine::Button>();
    _buttonImage = GetComponent<engine::Image>();
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &SwitchToggle::OnButtonClicked));
    else
        engine::log::Error("SwitchToggle \"{}\": no Button on its object; {} cannot be switched",
                           GetGameObject().GetName(), SwitchedThing(kind));
    _connections.Add(service.OnEnabledChanged().Connect(this, &SwitchToggle::RefreshSprite));
    // Draws the initial state, which no change event has reported yet.
    RefreshSprite();
}

bool SwitchToggle::IsActive() const {
    return _switch != nullptr && _switch->IsEnabled();
}

void SwitchToggle::OnDestroy() {
    // Drops both subscriptions, so neither a click nor a change can reach a destroyed component.
    _connections.Clear();
}

void SwitchToggle::OnButtonClicked() {
    // No null check is needed: the click is connected only in Construct, after the pointer is set.
    _switch->Toggle();
}

// The two images are independent, and a missing one is skipped.
void SwitchToggle::RefreshSprite() {
    const bool on = IsActive();
    if (engine::Image* shown = image.Get())
        shown->SetSpriteId(on ? activeSprite : inactiveSprite);
    if (engine::Image* own = _buttonImage.Get())
        own->SetSpriteId(on ? activeButtonSprite : inactiveButtonSprite);
}

}  // namespace game
