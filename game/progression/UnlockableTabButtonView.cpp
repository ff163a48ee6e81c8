/*
 * Handles one category tab of the shop. A tap only raises the tab's category; the look changes
 * when the listener's side calls SetState, which shows one of two authored groups and hides the
 * other.
 */
#include "game/progression/UnlockableTabButtonView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"

namespace game {

namespace {

// Input is switched along with alpha, so the hidden group does not catch taps meant for the shown
// one.
void Show(const engine::Ref<engine::FadingGroup>& group, bool shown) {
    if (engine::FadingGroup* g = group.Get()) {
        g->SetAlpha(shown ? 1.0f : 0.0f);
        g->SetInteractable(shown);
        g->SetBlocksInput(shown);
    }
}

}  // namespace

void UnlockableTabButtonView::Awake() {
    _buttonCached = GetComponent<engine::Button>();
    if (engine::Button* button = _buttonCached.Get())
        _connections.Add(button->OnClick().Connect(this, &UnlockableTabButtonView::OnButtonClicked));
    else
        engine::log::Error("UnlockableTabButtonView \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
}

void UnlockableTabButtonView::SetState(bool isActive) {
    Show(_activeGroup, isActive);
    Show(_inactiveGroup, !isActive);
}

void UnlockableTabButtonView::OnButtonClicked() {
    _onClicked.Raise(type);
}

}  // namespace game
