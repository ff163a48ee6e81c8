/*
 * Turns a click into a toggle on the music service and picks the sprites from the service's state.
 * The click does not redraw anything itself: the service raises its change event, and that runs
 * RefreshSprite, so a toggle made elsewhere shows here too.
 */
#include "game/audio/MusicEnabledToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/interfaces/IMusicService.h"

namespace game {

void MusicEnabledToggle::Construct(IMusicService& musicService) {
    _musicService = &musicService;
    _button = GetComponent<engine::Button>();
    _buttonImage = GetComponent<engine::Image>();
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &MusicEnabledToggle::OnButtonClicked));
    else
        engine::log::Error("MusicEnabledToggle \"{}\": no Button on its object; music cannot be switched",
                           GetGameObject().GetName());
    _connections.Add(musicService.OnMusicEnabledChanged().Connect(this, &MusicEnabledToggle::RefreshSprite));
    // The event reports changes only, so the starting state has to be drawn here.
    RefreshSprite();
}

void MusicEnabledToggle::OnDestroy() {
    _connections.Clear();
}

void MusicEnabledToggle::OnButtonClicked() {
    _musicService->ToggleMusicEnabled();
}

void MusicEnabledToggle::RefreshSprite() {
    const bool on = _musicService->IsMusicEnabled();
    if (engine::Image* shown = image.Get())
        shown->SetSpriteId(on ? activeSprite : inactiveSprite);
    // If both refs hold the same image, this second write wins and the button sprite shows.
    if (engine::Image* own = _buttonImage.Get())
        own->SetSpriteId(on ? activeButtonSprite : inactiveButtonSprite);
}

}  // namespace game
