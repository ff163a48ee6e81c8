/*
 * Runs a window's fade from a single timer: the open and close calls set its start and direction,
 * and Update advances it and writes the clamped value as opacity. Construct must have supplied the
 * clock and the preferences before Update does anything.
 */
#include "game/shared/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FadingGroup.h"
#include "game/shared/WindowPrefsStrings.h"

namespace game {

void Window::Construct(const engine::Time& time, const engine::Prefs& prefs) {
    _time = &time;
    _prefs = &prefs;
}

void Window::Awake() {
    _canvasGroup = GetComponent<engine::FadingGroup>();
    if (_canvasGroup == nullptr) {
        engine::log::Warning(
            "Window \"{}\": no fading group on its object; one is added, taking no input until opened",
            GetGameObject().GetName());
        _canvasGroup = &GetGameObject().AddComponent<engine::FadingGroup>();
        _canvasGroup->SetAlpha(0.0f);
        SetTakesInput(false);
    }
    // Only the state is set, so Opened is not raised; Update fades the window in from timer 0.
    if (openOnStart)
        _isOpened = true;
}

void Window::Open() {
    SetTakesInput(true);
    _isOpened = true;
    _animationTimer = 0.0f;
    _opened.Raise();
}

void Window::Open(float delay) {
    _isOpened = true;
    // A delay of 2 s starts the timer at -6, which climbs at 3 per second and reaches 0 when the
    // delay ends.
    _animationTimer = -kAnimationSpeed * delay;
}

void Window::Close() {
    SetTakesInput(false);
    _isOpened = false;
    // From where it stands: closing a window nobody sees must not flash it opaque first.
    _animationTimer = engine::math::Clamp01(_animationTimer);
    _closed.Raise();
}

void Window::Close(float delay) {
    // Comes first because it clamps the timer, which would wipe out the delay. For 2 s the timer
    // is then set to 7 and falls to 1 before the fade shows.
    Close();
    _animationTimer = kAnimationSpeed * delay + 1.0f;
}

void Window::Update() {
    // Construct sets the preferences together with the clock, so this check covers both.
    if (_time == nullptr || _canvasGroup == nullptr)
        return;
    const float direction = _isOpened ? kAnimationSpeed : -kAnimationSpeed;
    // Runs on past the fade: ten seconds open bring it to about 30, hence the clamp in Close.
    _animationTimer += _time->UnscaledDeltaTime() * direction;
    _canvasGroup->SetAlpha(engine::math::Clamp01(_animationTimer));
    // A delayed open takes input only once it is fully shown.
    if (_isOpened && !_canvasGroup->Interactable() && _canvasGroup->Alpha() == 1.0f)
        SetTakesInput(true);
    // Stays after the input check, which needs the faded opacity; the timer keeps running while
    // the window is hidden.
    if (_prefs->GetInt(WindowPrefsStrings::HUD_HIDDEN, 0) == 1)
        _canvasGroup->SetAlpha(0.0f);
}

void Window::SetTakesInput(bool takesInput) {
    if (_canvasGroup == nullptr)
        return;
    _canvasGroup->SetInteractable(takesInput);
    _canvasGroup->SetBlocksInput(takesInput);
}

}  // namespace game
