/*
 * Supplies the forward direction of the shared language button, leaving the step itself to the
 * translation service.
 */
#include "game/translation/TranslationNextLanguageButton.h"

#include "game/interfaces/ITranslationService.h"

namespace game {

void TranslationNextLanguageButton::ChangeLanguage(ITranslationService& translationService) {
    translationService.ChangeLanguageToNext();
}

}  // namespace game
