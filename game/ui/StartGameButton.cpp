/*
 * Passes its button's click to the stages service as a request to start the current stage. Awake
 * connects the click and Construct supplies the service; a click without a service is ignored.
 */
#include "game/ui/StartGameButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/interfaces/IStagesService.h"
#include "game/ui/ButtonLookup.h"

namespace game {

void StartGameButton::Awake() {
    _button = OwnButton(*this, "StartGameButton");
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &StartGameButton::OnButtonClicked));
}

void StartGameButton::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
}

void StartGameButton::OnButtonClicked() {
    if (_stagesService != nullptr)
        _stagesService->StartCurrentStage();
}

}  // namespace game
