/*
 * Opens the window on this object when a stage starts and closes it when the crowds clash or the
 * stage finishes, whichever comes first. Both closing events share CloseIfOpen, so their order
 * does not matter.
 */
#include "game/ui/GameplayWindow.h"

#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IStagesService.h"
#include "game/ui/WindowLookup.h"

namespace game {

void GameplayWindow::Awake() {
    _targetWindow = OwnWindow(*this, "GameplayWindow");
}

void GameplayWindow::Construct(IStagesService& stagesService, IClashingService& clashingService) {
    _stagesService = &stagesService;
    _clashingService = &clashingService;
    _connections.Add(_stagesService->OnStageStarted().Connect(this, &GameplayWindow::OnStageStarted));
    _connections.Add(_stagesService->OnStageFinished().Connect(this, &GameplayWindow::OnStageFinished));
    _connections.Add(_clashingService->OnStartedClashing().Connect(this, &GameplayWindow::OnStartedClashing));
}

void GameplayWindow::OnStageStarted(int) {
    if (Window* window = _targetWindow.Get())
        window->Open();
}

void GameplayWindow::OnStageFinished(int, bool) {
    CloseIfOpen();
}

void GameplayWindow::OnStartedClashing() {
    CloseIfOpen();
}

void GameplayWindow::CloseIfOpen() {
    // After a clash has closed the window, the finish that follows finds it not open and does
    // nothing; a stage that ends without a clash is closed here by the finish.
    if (Window* window = _targetWindow.Get(); window && window->IsOpened())
        window->Close();
}

}  // namespace game
