/*
 * Turns clicks on the sibling button into one request event shared by all instances, so a listener
 * connects once and hears every such button.
 */
#include "game/haptics/HapticFeedbackButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

engine::Event<>& HapticFeedbackButton::RequestEvent() {
    // Created on the first call, so a listener may connect before any button exists.
    static engine::Event<> requestHapticFeedback;
    return requestHapticFeedback;
}

void HapticFeedbackButton::Awake() {
    _button = GetComponent<engine::Button>();
    engine::Button* button = _button.Get();
    if (button == nullptr) {
        engine::log::Error("HapticFeedbackButton \"{}\": no Button on its object; its taps do not vibrate",
                           GetGameObject().GetName());
        // Without a button nothing is connected, and this component never raises the request.
        return;
    }
    _connections.Add(button->OnClick().Connect(this, &HapticFeedbackButton::OnButtonClicked));
}

void HapticFeedbackButton::OnDestroy() {
    _connections.Clear();
}

void HapticFeedbackButton::OnButtonClicked() {
    RequestEvent().Raise();
}

}  // namespace game
