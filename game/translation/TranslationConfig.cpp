/*
 * Holds the raw table text and parses it at the first question about its languages or texts.
 * SetTableText therefore has to come before GetLanguageData or GetSupportedLanguages. After that
 * the parsed table stays as it is, which keeps the references they return pointing at the same
 * data.
 */
#include "game/translation/TranslationConfig.h"

#include "engine/core/Log.h"

namespace game {

void TranslationConfig::SetTableText(std::string text, std::string source) {
    // The service keeps the texts it chose; a new table under it would leave them dangling.
    if (_databaseBuilt) {
        engine::log::Error("translation: {}: the table is already in use and is not replaced", source);
        return;
    }
    _tableText = std::move(text);
    _tableSource = std::move(source);
}

const TranslationTable::Texts& TranslationConfig::GetLanguageData(const std::string& languageKey) {
    InitializeLanguageDatabase();
    if (const auto* texts = _languageDatabase.Find(languageKey))
        return *texts;
    if (const auto* texts = _languageDatabase.Find("en-us"))
        return *texts;
    return _noTexts;
}

const std::vector<std::string>& TranslationConfig::GetSupportedLanguages() {
    InitializeLanguageDatabase();
    return _languageDatabase.Languages();
}

void TranslationConfig::InitializeLanguageDatabase() {
    if (_databaseBuilt)
        return;
    // Set whatever the parse yields, so a table with an error is parsed and reported once, not at
    // each lookup.
    _databaseBuilt = true;
    _languageDatabase = TranslationTable::Parse(_tableText, _tableSource);
    if (_languageDatabase.HasError())
        engine::log::Error("translation: {}", _languageDatabase.Error());
}

}  // namespace game
