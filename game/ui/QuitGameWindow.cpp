#include "game/ui/QuitGameWindow.h"

#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/ui/WindowLookup.h"

namespace game {

void QuitGameWindow::Awake() {
    if (!_window)
        _window = OwnWindow(*this, "QuitGameWindow");
}

void QuitGameWindow::Construct(IPlayerControlService& playerControlService) {
    _playerControlService = &playerControlService;
    _connections.Add(_playerControlService->OnPhysicalButtonPressed().Connect(
        this, &QuitGameWindow::OnPhysicalButtonPressed));
}

void QuitGameWindow::OnPhysicalButtonPressed(engine::Key key) {
    if (key == engine::Key::Escape)
        CheckAndShowWindow();
}

void QuitGameWindow::CheckAndShowWindow() {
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
