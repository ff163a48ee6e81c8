#include "game/translation/TranslationNextLanguageButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/interfaces/ITranslationService.h"

namespace game {

void TranslationNextLanguageButton::Awake() {
    HookButton();
}

void TranslationNextLanguageButton::Start() {
    HookButton();
    if (!_buttonCached)
        engine::log::Warning("translation: TranslationNextLanguageButton on \"" + GetGameObject().GetName() +
                             "\" has no button on its object, so it never changes the language");
}

void TranslationNextLanguageButton::HookButton() {
    if (_buttonCached)
        return;
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    _buttonCached = button;
    button->OnClick().Subscribe(this, &TranslationNextLanguageButton::OnButtonClicked);
}

void TranslationNextLanguageButton::Construct(ITranslationService& translationService) {
    _translationService = &translationService;
}

void TranslationNextLanguageButton::OnDestroy() {
    if (engine::Button* button = _buttonCached.Get())
        button->OnClick().Unsubscribe(this, &TranslationNextLanguageButton::OnButtonClicked);
    _buttonCached.Reset();
}

void TranslationNextLanguageButton::OnButtonClicked() {
    if (_translationService == nullptr) {
        engine::log::Warning("translation: TranslationNextLanguageButton on \"" + GetGameObject().GetName() +
                             "\" was clicked before it received the translation service");
        return;
    }
    _translationService->ChangeLanguageToNext();
}

}  // namespace game
