/*
 * Supplies the backward direction of the shared language button, leaving the step itself to the
 * translation service.
 */
#include "game/translation/TranslationPreviousLanguageButton.h"

#include "game/interfaces/ITranslationService.h"

namespace game {

void TranslationPreviousLanguageButton::ChangeLanguage(ITranslationService& translationService) {
    translationService.ChangeLanguageToPrevious();
}

}  // namespace game
