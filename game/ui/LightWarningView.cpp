/*
 * Drives the alpha of a warning image from the light's blink steps and sets it to zero when the
 * red light triggers. The authored colour is read each time and never changed, so pulses do not
 * wear it down.
 */
#include "game/ui/LightWarningView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/interfaces/ILightService.h"

namespace game {

void LightWarningView::Awake() {
    // An image assigned beforehand wins over the one on this object.
    if (colorImage == nullptr)
        colorImage = GetComponent<engine::Image>();
    if (colorImage == nullptr)
        engine::log::Error("LightWarningView \"{}\": no image on its object", GetGameObject().GetName());
}

void LightWarningView::Construct(ILightService& lightService) {
    _lightService = &lightService;
    _connections.Add(_lightService->OnBlinkLight().Connect(this, &LightWarningView::Blink));
    _connections.Add(_lightService->OnTriggerRedLight().Connect(this, &LightWarningView::OnTriggerRedLight));
}

void LightWarningView::Blink(float step) {
    // The step scales the authored alpha: with color.a at 0.8 a step of 0.5 gives 0.4, and steps
    // outside 0 to 1 are clamped, so the pulse never exceeds 0.8.
    if (colorImage != nullptr)
        colorImage->SetColor(engine::SetAlpha(color, color.a * engine::math::Clamp01(step)));
}

void LightWarningView::OnTriggerRedLight() {
    if (colorImage != nullptr)
        colorImage->SetColor(engine::SetAlpha(color, 0.0f));
}

}  // namespace game
