/*
 * Builds the displayed stage number, bare or prefixed: for 7, an empty code gives an untranslated
 * "Level 7".
 */
#include "game/ui/StageNumberText.h"

#include "game/interfaces/ITranslationService.h"

namespace game {

std::string StageNumberText(ITranslationService& translation, bool addPrefix,
                            const std::string& prefixTranslationCode, int number) {
    const std::string digits = std::to_string(number);
    if (!addPrefix)
        return digits;
    if (prefixTranslationCode.empty())
        return "Level " + digits;
    // The space is added here, not expected from the translation.
    return translation.GetTranslatedString(prefixTranslationCode) + " " + digits;
}

}  // namespace game
