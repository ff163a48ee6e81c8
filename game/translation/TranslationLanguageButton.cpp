/*
 * Connects a button's click to a language step whose direction the derived class supplies. The
 * button is looked up in Awake and again in Start, and the service arrives separately through
 * SetTranslationService. A click that comes before the service is logged and dropped.
 */
#include "game/translation/TranslationLanguageButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

void TranslationLanguageButton::Awake() {
    HookButton();
}

void TranslationLanguageButton::Start() {
    HookButton();
    if (!_buttonCached)
        engine::log::Warning(
            "translation: {} on \"{}\" has no button on its object, so it never changes the language",
            _typeName, GetGameObject().GetName());
}

void TranslationLanguageButton::HookButton() {
    // Awake and Start both come through here, so this guard keeps the click connected once; a
    // second connection would move two languages per click.
    if (_buttonCached)
        return;
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    _buttonCached = button;
    _connections.Add(button->OnClick().Connect(this, &TranslationLanguageButton::OnButtonClicked));
}

void TranslationLanguageButton::SetTranslationService(ITranslationService& translationService) {
    _translationService = &translationService;
}

void TranslationLanguageButton::OnDestroy() {
    _buttonCached.Reset();
}

void TranslationLanguageButton::OnButtonClicked() {
    if (_translationService == nullptr) {
        engine::log::Warning(
            "translation: {} on \"{}\" was clicked before it received the translation service", _typeName,
            GetGameObject().GetName());
        return;
    }
    // The null check above lets derived classes take the service by reference without testing it
    // again.
    ChangeLanguage(*_translationService);
}

}  // namespace game
