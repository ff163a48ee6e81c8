/*
 * Toggles a quit prompt with the Escape key and stops the clock while it is up. The key handler
 * only opens or closes the window; the hold on time follows the window's own opened and closed
 * events, so it also works when something else, such as a button, closes the prompt.
 */
#include "game/ui/QuitGameWindow.h"

#include "engine/core/Time.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/shared/Window.h"
#include "game/ui/WindowLookup.h"

namespace game {

void QuitGameWindow::Awake() {
    if (!_window)
        _window = OwnWindow(*this, "QuitGameWindow");
}

void QuitGameWindow::Construct(IPlayerControlService& playerControlService, engine::Time& time) {
    _playerControlService = &playerControlService;
    _time = &time;
    _connections.Add(_playerControlService->OnPhysicalButtonPressed().Connect(
        this, &QuitGameWindow::OnPhysicalButtonPressed));
    // The window must be known by now, from SetWindow or Awake, for the clock to follow it.
    if (Window* window = _window.Get()) {
        _connections.Add(window->Opened().Connect(this, &QuitGameWindow::Pause));
        _connections.Add(window->Closed().Connect(this, &QuitGameWindow::Resume));
    }
}

void QuitGameWindow::OnDestroy() {
    // A prompt that goes while open must not leave the game standing still.
    Resume();
}

void QuitGameWindow::Pause() {
    // The hold is keyed by this object, and Resume must release it with the same key.
    if (_time != nullptr)
        _time->Hold(this);
}

void QuitGameWindow::Resume() {
    if (_time != nullptr)
        _time->Release(this);
}

void QuitGameWindow::OnPhysicalButtonPressed(engine::Key key) {
    if (key == engine::Key::Escape)
        CheckAndShowWindow();
}

void QuitGameWindow::CheckAndShowWindow() {
    // One open pop-up is enough to leave the prompt as it is, whether that is open or closed.
    for (const auto& popUp : blockingPopUps)
        if (const Window* window = popUp.Get(); window && window->IsOpened())
            return;
    Window* window = _window.Get();
    if (window == nullptr)
        return;
    if (window->IsOpened())
        window->Close();
    else
        window->Open();
}

}  // namespace game
