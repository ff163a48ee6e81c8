/*
 * Shows the light's phase as a coloured word. The red, end-of-red and blink events each pick a
 * phase and hand it to SetupText, which stores it and redraws the label, so the stored phase and
 * the text change together. A language change goes the same way with the phase already stored.
 * Awake draws green first, and Construct draws again once the translations can be asked.
 */
#include "game/ui/CurrentLightTextView.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

void CurrentLightTextView::Awake() {
    // The punch in SetupText dereferences this pointer unchecked, so it has to be set before a
    // light event arrives.
    _transformCached = &GetTransform();
    _text = GetComponent<engine::TextLabel>();
    if (!_text)
        engine::log::Error("CurrentLightTextView \"{}\": no text label on its object",
                           GetGameObject().GetName());
    SetupText(Phase::Green, false);
}

void CurrentLightTextView::Construct(ILightService& lightService, engine::Tweens& tweens,
                                     ITranslationService& translationService) {
    _tweens = &tweens;
    _translationService = &translationService;
    // Passing the stored phase keeps the light as it is: a switch during red gives the new word
    // for red, still in redColor, and without the punch, as the light itself has not changed.
    _connections.Add(translationService.OnLanguageChanged().Connect(
        [this](const std::string&) { SetupText(_phase, false); }));
    _lightService = &lightService;
    _connections.Add(
        _lightService->OnTriggerRedLight().Connect(this, &CurrentLightTextView::OnTriggerRedLight));
    _connections.Add(_lightService->OnEndRedLight().Connect(this, &CurrentLightTextView::OnEndRedLight));
    _connections.Add(_lightService->OnStartBlinking().Connect(this, &CurrentLightTextView::OnStartBlinking));
    SetupText(_phase, false);
}

void CurrentLightTextView::OnStartBlinking() {
    SetupText(Phase::Ready, true);
}

void CurrentLightTextView::OnTriggerRedLight() {
    SetupText(Phase::Red, true);
}

void CurrentLightTextView::OnEndRedLight() {
    SetupText(Phase::Green, true);
}

void CurrentLightTextView::SetupText(Phase phase, bool scale) {
    _phase = phase;
    const char* english = phase == Phase::Red ? kRedText : phase == Phase::Ready ? kReadyText : kGreenText;
    const char* code = phase == Phase::Red ? kRedCode : phase == Phase::Ready ? kReadyCode : kGreenCode;
    // Before injection (and with no table) the English names stand.
    std::string name = english;
    if (_translationService != nullptr) {
        // A lookup that gives the code itself back counts as no translation: "GET_READY" returned
        // for "GET_READY" leaves "Get ready!" standing.
        if (std::string translated = _translationService->GetTranslatedString(code); translated != code)
            name = std::move(translated);
    }
    if (engine::TextLabel* text = _text.Get()) {
        text->SetText(name);
        text->SetColor(phase == Phase::Red ? redColor : phase == Phase::Ready ? readyColor : greenColor);
    }
    // The punch adds to x and y alone and lasts half a second; before injection there are no
    // tweens, so the word changes without it.
    if (scale && _tweens != nullptr)
        _tweens->PunchScale(*_transformCached, engine::Vec3(0.1f, 0.1f, 0.0f), 0.5f, 10, 1.0f);
}

}  // namespace game
