#include "game/ui/MainMenuWindow.h"

#include "engine/scene/GameObject.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/shared/Window.h"
#include "game/ui/WindowLookup.h"

namespace game {

void MainMenuWindow::Awake() {
    _targetWindow = OwnWindow(*this, "MainMenuWindow");
}

void MainMenuWindow::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
    _stagesService->OnStageStarted().Subscribe(this, &MainMenuWindow::OnStageStarted);
    _stagesService->OnStageSpawned().Subscribe(this, &MainMenuWindow::OnStageSpawned);
}

void MainMenuWindow::OnDestroy() {
    if (_stagesService == nullptr)
        return;
    _stagesService->OnStageStarted().Unsubscribe(this, &MainMenuWindow::OnStageStarted);
    _stagesService->OnStageSpawned().Unsubscribe(this, &MainMenuWindow::OnStageSpawned);
}

void MainMenuWindow::OnStageSpawned(int, const StageConfig&) {
    if (Window* window = _targetWindow.Get())
        window->Open();
}

void MainMenuWindow::OnStageStarted(int) {
    if (Window* window = _targetWindow.Get())
        window->Close();
}

}  // namespace game
