/*
 * Offers to skip the current stage after a loss on a repeated attempt. Awake finds the button and
 * its fading group, while Construct subscribes to the finishes that show or hide it.
 */
#include "game/ui/SkipStageButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "game/interfaces/IStagesService.h"
#include "game/ui/ButtonLookup.h"

namespace game {

void SkipStageButton::Awake() {
    _button = OwnButton(*this, "SkipStageButton");
    _canvasGroup = GetComponent<engine::FadingGroup>();
    if (!_canvasGroup)
        engine::log::Error(
            "SkipStageButton \"{}\": no fading group on its object; it cannot be shown or hidden",
            GetGameObject().GetName());
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &SkipStageButton::OnButtonClicked));
}

void SkipStageButton::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
    _connections.Add(_stagesService->OnStageFinished().Connect(this, &SkipStageButton::RefreshButtonState));
}

// A first finish only records the id, won or lost, and hides the button. Losing stage 3 twice in a
// row gives hidden, then shown; winning it next hides the button again.
void SkipStageButton::RefreshButtonState(int stageId, bool success) {
    if (stageId == _lastFailedStageId) {
        SetShown(!success);
        return;
    }
    _lastFailedStageId = stageId;
    SetShown(false);
}

void SkipStageButton::SetShown(bool shown) {
    engine::FadingGroup* group = _canvasGroup.Get();
    if (group == nullptr)
        return;
    // Input is switched together with alpha, so the button cannot be pressed while invisible.
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksInput(shown);
}

void SkipStageButton::OnButtonClicked() {
    if (_stagesService != nullptr)
        _stagesService->SkipCurrentStage();
}

}  // namespace game
