/*
 * Opens the window on this object when a stage spawns and closes it when that stage starts. The
 * two stage events are its whole control, and a new spawn brings the menu back for the next round.
 */
#include "game/ui/MainMenuWindow.h"

#include "engine/scene/GameObject.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/Window.h"
#include "game/ui/WindowLookup.h"

namespace game {

void MainMenuWindow::Awake() {
    _targetWindow = OwnWindow(*this, "MainMenuWindow");
}

void MainMenuWindow::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
    _connections.Add(_stagesService->OnStageStarted().Connect(this, &MainMenuWindow::OnStageStarted));
    _connections.Add(_stagesService->OnStageSpawned().Connect(this, &MainMenuWindow::OnStageSpawned));
}

void MainMenuWindow::OnStageSpawned(int, const StageConfig&) {
    // The window is looked up through the reference on each event, so an object without one leaves
    // the event without effect.
    if (Window* window = _targetWindow.Get())
        window->Open();
}

void MainMenuWindow::OnStageStarted(int) {
    if (Window* window = _targetWindow.Get())
        window->Close();
}

}  // namespace game
