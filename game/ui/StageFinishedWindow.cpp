/*
 * Opens its window on a stage finish, won or lost, and closes it on the next spawn.
 */
#include "game/ui/StageFinishedWindow.h"

#include "game/interfaces/IStagesService.h"
#include "game/ui/WindowLookup.h"

namespace game {

void StageFinishedWindow::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
    // Found before the events are connected, so the handlers already have their window; each still
    // checks that it exists.
    _targetWindow = OwnWindow(*this, "StageFinishedWindow");
    _connections.Add(_stagesService->OnStageFinished().Connect(this, &StageFinishedWindow::OnStageFinished));
    _connections.Add(_stagesService->OnStageSpawned().Connect(this, &StageFinishedWindow::OnStageSpawned));
}

void StageFinishedWindow::OnStageFinished(int, bool) {
    if (Window* window = _targetWindow.Get())
        window->Open();
}

void StageFinishedWindow::OnStageSpawned(int, const StageConfig&) {
    if (Window* window = _targetWindow.Get())
        window->Close();
}

}  // namespace game
