#include "game/translation/TranslationPreviousLanguageButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/interfaces/ITranslationService.h"

namespace game {

void TranslationPreviousLanguageButton::Awake() {
    HookButton();
}

void TranslationPreviousLanguageButton::Start() {
    HookButton();
    if (!_buttonCached)
        engine::log::Warning("translation: TranslationPreviousLanguageButton on \"" +
                             GetGameObject().GetName() +
                             "\" has no button on its object, so it never changes the language");
}

void TranslationPreviousLanguageButton::HookButton() {
    if (_buttonCached)
        return;
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    _buttonCached = button;
    button->OnClick().Subscribe(this, &TranslationPreviousLanguageButton::OnButtonClicked);
}

void TranslationPreviousLanguageButton::Construct(ITranslationService& translationService) {
    _translationService = &translationService;
}

void TranslationPreviousLanguageButton::OnDestroy() {
    if (engine::Button* button = _buttonCached.Get())
        button->OnClick().Unsubscribe(this, &TranslationPreviousLanguageButton::OnButtonClicked);
    _buttonCached.Reset();
}

void TranslationPreviousLanguageButton::OnButtonClicked() {
    if (_translationService == nullptr) {
        engine::log::Warning("translation: TranslationPreviousLanguageButton on \"" +
                             GetGameObject().GetName() +
                             "\" was clicked before it received the translation service");
        return;
    }
    _translationService->ChangeLanguageToPrevious();
}

}  // namespace game
