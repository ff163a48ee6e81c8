/*
 * Asks the stages service to spawn the current stage on a tap, unless a countdown that restarts
 * whenever the nearest window opens is still running.
 */
#include "game/ui/ContinueButton.h"

#include "engine/ui/Button.h"
#include "game/interfaces/IStagesService.h"
#include "game/ui/ButtonLookup.h"
#include "game/ui/WindowLookup.h"

namespace game {

void ContinueButton::Awake() {
    _button = OwnButton(*this, "ContinueButton");
    _parentWindow = NearestWindow(*this, "ContinueButton");
    if (Window* window = _parentWindow.Get())
        _connections.Add(window->Opened().Connect(this, &ContinueButton::OnWindowOpened));
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &ContinueButton::OnButtonClicked));
}

void ContinueButton::Construct(IStagesService& stagesService, const engine::Time& time) {
    _time = &time;
    _stagesService = &stagesService;
}

void ContinueButton::Update() {
    if (_time != nullptr)
        _interactiveTimer -= _time->DeltaTime();
}

void ContinueButton::OnWindowOpened() {
    _interactiveTimer = kInteractiveDelay;
}

void ContinueButton::OnButtonClicked() {
    // A tap 0.4 seconds after opening finds 0.6 left and is refused; one at 1.2 seconds finds
    // about -0.2 and counts. The timer also starts full, before any window has opened.
    if (_interactiveTimer > 0.0f || _stagesService == nullptr)
        return;
    _stagesService->SpawnCurrentStage();
}

}  // namespace game
