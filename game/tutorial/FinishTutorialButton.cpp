/*
 * Turns a tap on this object's button into a call to the tutorial service's EndTutorial, provided
 * the service was injected and the enclosing window, if one was found, is open.
 */
#include "game/tutorial/FinishTutorialButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/Window.h"

namespace game {

void FinishTutorialButton::Awake() {
    _button = GetComponent<engine::Button>();
    _parentWindow = GetComponentInParent<Window>(true);
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &FinishTutorialButton::OnButtonClicked));
    else
        engine::log::Error("FinishTutorialButton \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
}

void FinishTutorialButton::Construct(ITutorialService& tutorialService) {
    _tutorialService = &tutorialService;
}

void FinishTutorialButton::OnButtonClicked() {
    if (_tutorialService == nullptr)
        return;
    // With no window found above the button this check is passed over, and the tap reaches the
    // service, which does nothing unless a step is showing.
    if (const Window* window = _parentWindow.Get(); window != nullptr && !window->IsOpened())
        return;
    _tutorialService->EndTutorial();
}

}  // namespace game
