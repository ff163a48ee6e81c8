/*
 * Plays one of three tap sounds through the effects service when the button is clicked. Awake
 * makes the click connection and Construct supplies the service; neither uses the other's result.
 */
#include "game/audio/SfxButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/interfaces/ISfxService.h"

namespace game {

void SfxButton::Awake() {
    _buttonCached = GetComponent<engine::Button>();
    engine::Button* button = _buttonCached.Get();
    if (button == nullptr) {
        engine::log::Error("SfxButton \"{}\": no Button on its object; its taps make no sound",
                           GetGameObject().GetName());
        return;
    }
    _connections.Add(button->OnClick().Connect(this, &SfxButton::OnButtonClicked));
}

void SfxButton::OnDestroy() {
    _connections.Clear();
}

void SfxButton::Construct(ISfxService& sfxService) {
    _sfxService = &sfxService;
}

void SfxButton::OnButtonClicked() {
    // Null until Construct has run; a click before that is silent.
    if (_sfxService == nullptr)
        return;
    // isPositive starts true, so setting isNegative alone still plays the positive sound;
    // isPositive must be cleared as well.
    if (isPositive)
        _sfxService->PlayUiTapPositive();
    else if (isNegative)
        _sfxService->PlayUiTapNegative();
    else if (isPurchase)
        _sfxService->PlayUiTapPurchase();
}

}  // namespace game
