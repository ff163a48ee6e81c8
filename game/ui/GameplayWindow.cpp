#include "game/ui/GameplayWindow.h"

#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/ui/WindowLookup.h"

namespace game {

void GameplayWindow::Awake() {
    _targetWindow = OwnWindow(*this, "GameplayWindow");
}

void GameplayWindow::Construct(IStagesService& stagesService, IClashingService& clashingService) {
    _stagesService = &stagesService;
    _clashingService = &clashingService;
    _stagesService->OnStageStarted().Subscribe(this, &GameplayWindow::OnStageStarted);
    _stagesService->OnStageFinished().Subscribe(this, &GameplayWindow::OnStageFinished);
    _clashingService->OnStartedClashing().Subscribe(this, &GameplayWindow::OnStartedClashing);
}

void GameplayWindow::OnDestroy() {
    if (_stagesService != nullptr) {
        _stagesService->OnStageStarted().Unsubscribe(this, &GameplayWindow::OnStageStarted);
        _stagesService->OnStageFinished().Unsubscribe(this, &GameplayWindow::OnStageFinished);
    }
    if (_clashingService != nullptr)
        _clashingService->OnStartedClashing().Unsubscribe(this, &GameplayWindow::OnStartedClashing);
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
    if (Window* window = _targetWindow.Get(); window && window->IsOpened())
        window->Close();
}

}  // namespace game
