/*
 * Switches sound effects on a click and shows the service's current state in up to two images. The
 * path is a loop: the click calls the service, whose change event comes back to RefreshSprite, so
 * no copy of the state is kept here.
 */
#include "game/audio/SfxEnabledToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/interfaces/ISfxService.h"

namespace game {

void SfxEnabledToggle::Construct(ISfxService& sfxService) {
    _sfxService = &sfxService;
    _button = GetComponent<engine::Button>();
    _buttonImage = GetComponent<engine::Image>();
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &SfxEnabledToggle::OnButtonClicked));
    else
        engine::log::Error("SfxEnabledToggle \"{}\": no Button on its object; effects cannot be switched",
                           GetGameObject().GetName());
    // Connected even when there is no button, so the pictures still follow toggles made elsewhere.
    _connections.Add(sfxService.OnSfxEnabledChanged().Connect(this, &SfxEnabledToggle::RefreshSprite));
    RefreshSprite();
}

void SfxEnabledToggle::OnDestroy() {
    _connections.Clear();
}

void SfxEnabledToggle::OnButtonClicked() {
    _sfxService->ToggleSfxEnabled();
}

// Reads _sfxService unchecked, so Construct stores it before the first call.
void SfxEnabledToggle::RefreshSprite() {
    const bool on = _sfxService->IsSfxEnabled();
    if (engine::Image* shown = image.Get())
        shown->SetSpriteId(on ? activeSprite : inactiveSprite);
    if (engine::Image* own = _buttonImage.Get())
        own->SetSpriteId(on ? activeButtonSprite : inactiveButtonSprite);
}

}  // namespace game
