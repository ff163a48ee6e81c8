/*
 * Flares a group of elements when the red light triggers and lets it fade out, or clears it at
 * once when the red light ends. Both handlers stop the running fade before they set the alpha, as
 * the two would otherwise write the same value.
 */
#include "game/ui/LightEdgePulseView.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadingGroup.h"
#include "game/interfaces/ILightService.h"

namespace game {

void LightEdgePulseView::Awake() {
    _group = GetComponent<engine::FadingGroup>();
    // Adding a missing group means the alpha can be driven without one being authored on the
    // object.
    if (_group == nullptr)
        _group = &GetGameObject().AddComponent<engine::FadingGroup>();
    // The frame lies round the screen for show, so it must not take taps meant for what is under
    // it.
    _group->SetBlocksInput(false);
    _group->SetInteractable(false);
    _group->SetAlpha(0.0f);
}

void LightEdgePulseView::Construct(ILightService& lightService, engine::Tweens& tweens) {
    _tweens = &tweens;
    _connections.Add(lightService.OnTriggerRedLight().Connect(this, &LightEdgePulseView::Flare));
    _connections.Add(lightService.OnEndRedLight().Connect(this, &LightEdgePulseView::Clear));
}

float LightEdgePulseView::Alpha() const {
    return _group != nullptr ? _group->Alpha() : 0.0f;
}

void LightEdgePulseView::Flare() {
    if (_group == nullptr || _tweens == nullptr)
        return;
    // A second flare during a fade starts again from 0.9 and takes the full 0.8 seconds to reach
    // 0.
    _tweens->Kill(_group);
    _group->SetAlpha(kFlare);
    _tweens->FadeTo(*_group, 0.0f, kFade);
}

void LightEdgePulseView::Clear() {
    if (_group == nullptr)
        return;
    // Killed before the alpha is set, or the fade would bring the frame back on its next step.
    if (_tweens != nullptr)
        _tweens->Kill(_group);
    _group->SetAlpha(0.0f);
}

}  // namespace game
