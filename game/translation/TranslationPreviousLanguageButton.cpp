/*
 * Makes a click on the language button ask the translation service for the previous language.
 */
#include "game/translation/TranslationPreviousLanguageButton.h"

#include "game/frame/interfaces/ITranslationService.h"

namespace game {

void TranslationPreviousLanguageButton::ChangeLanguage(ITranslationService& translationService) {
    translationService.ChangeLanguageToPrevious();
}

}  // namespace game
