#include "game/ui/CurrentLightTextView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/interfaces/ILightService.h"

namespace game {

void CurrentLightTextView::Awake() {
    _transformCached = &GetTransform();
    _text = GetComponent<engine::TextLabel>();
    if (!_text)
        engine::log::Error("CurrentLightTextView \"{}\": no text label on its object",
                           GetGameObject().GetName());
    SetupText(false, false);
}

void CurrentLightTextView::Construct(ILightService& lightService, engine::Tweens& tweens) {
    _tweens = &tweens;
    _lightService = &lightService;
    _connections.Add(
        _lightService->OnTriggerRedLight().Connect(this, &CurrentLightTextView::OnTriggerRedLight));
    _connections.Add(_lightService->OnEndRedLight().Connect(this, &CurrentLightTextView::OnEndRedLight));
}

void CurrentLightTextView::OnTriggerRedLight() {
    SetupText(true, true);
}

void CurrentLightTextView::OnEndRedLight() {
    SetupText(false, true);
}

void CurrentLightTextView::SetupText(bool isRedLight, bool scale) {
    if (engine::TextLabel* text = _text.Get())
        text->SetText(isRedLight ? kRedText : kGreenText);
    if (scale && _tweens != nullptr)
        _tweens->PunchScale(*_transformCached, engine::Vec3(0.1f, 0.1f, 0.0f), 0.5f, 10, 1.0f);
}

}  // namespace game
