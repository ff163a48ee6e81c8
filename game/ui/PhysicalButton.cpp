/*
 * Turns a press of the trigger key into a click on a button, provided the button can be used and
 * its window is open.
 */
#include "game/ui/PhysicalButton.h"

#include "engine/ui/Button.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/ui/ButtonLookup.h"
#include "game/ui/WindowLookup.h"

namespace game {

void PhysicalButton::Awake() {
    // A button or window set before Awake is kept; the lookup fills in what was left empty.
    if (!_button)
        _button = OwnButton(*this, "PhysicalButton");
    if (!_parentWindow)
        _parentWindow = NearestWindow(*this, "PhysicalButton");
}

void PhysicalButton::Construct(IPlayerControlService& playerControlService) {
    _playerControlService = &playerControlService;
    _connections.Add(_playerControlService->OnPhysicalButtonPressed().Connect(
        this, &PhysicalButton::OnPhysicalButtonPressed));
}

void PhysicalButton::OnPhysicalButtonPressed(engine::Key key) {
    engine::Button* button = _button.Get();
    const Window* window = _parentWindow.Get();
    if (button == nullptr || window == nullptr || key != triggerKey)
        return;
    // Invoke stands in for a tap, so the state a tap would depend on is checked here first: a
    // disabled button or a closed window ignores the key.
    if (button->Interactable() && window->IsOpened())
        button->Invoke();
}

}  // namespace game
