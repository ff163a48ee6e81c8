/*
 * Chooses a language at construction, answers text lookups in it and steps through the table's
 * languages on request. The first choice and both steps all end in ChangeLanguage, which sets the
 * id and its texts, tells the listeners and stores the id. Lookups read `_currentLanguageData`, a
 * pointer into the config's parsed table, so the config has to outlive the service.
 */
#include "game/translation/TranslationService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/translation/TranslationConfig.h"
#include "game/translation/TranslationPrefsStrings.h"

namespace game {

void TranslationService::Construct(TranslationConfig& config, engine::Application& application,
                                   engine::Prefs& prefs) {
    _config = &config;
    _application = &application;
    _prefs = &prefs;
    // Comes last because it reads all three pointers set above.
    LoadSelectedLanguage();
}

void TranslationService::LoadSelectedLanguage() {
    const auto& supported = _config->GetSupportedLanguages();
    auto isSupported = [&supported](const std::string& code) {
        return std::find(supported.begin(), supported.end(), code) != supported.end();
    };
    if (_prefs->HasKey(TranslationPrefsStrings::kLanguage)) {
        const std::string stored = _prefs->GetString(TranslationPrefsStrings::kLanguage);
        if (isSupported(stored)) {
            ChangeLanguage(stored);
            return;
        }
        // An unknown language would leave both language buttons with no place to step from.
        engine::log::Warning("translation: stored language \"{}\" is not in the table; using the device's",
                             stored);
    }
    const std::string systemLanguage = _application->SystemLanguage();
    for (const auto& expected : _config->expectedLanguages) {
        // An expected entry without a column in the table is passed over, and the search goes on
        // with the next one.
        if (expected.language == systemLanguage && isSupported(expected.code)) {
            ChangeLanguage(expected.code);
            return;
        }
    }
    ChangeLanguage("en-us");
}

void TranslationService::ChangeLanguage(const std::string& languageCode) {
    _currentLanguageId = languageCode;
    _currentLanguageData = &_config->GetLanguageData(languageCode);
    // Raised after the id and texts are set, since the labels call GetTranslatedString from their
    // handlers and would otherwise show the previous language.
    _onLanguageChanged.Raise(languageCode);
    _prefs->SetString(TranslationPrefsStrings::kLanguage, languageCode);
}

int TranslationService::CurrentIndex() {
    const auto& languages = _config->GetSupportedLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == _currentLanguageId)
            return static_cast<int>(i);
    return -1;
}

void TranslationService::ChangeLanguageToNext() {
    if (_config == nullptr) {
        engine::log::Error("translation: ChangeLanguageToNext before the service was constructed");
        return;
    }
    const int k = CurrentIndex();
    // The current id has no position when "en-us" was taken as the last resort but is not a column
    // of the table.
    if (k < 0)
        return;
    const auto& languages = _config->GetSupportedLanguages();
    // Copied: the change raises an event whose handlers may read the table.
    const std::string next = languages[(static_cast<std::size_t>(k) + 1) % languages.size()];
    ChangeLanguage(next);
}

void TranslationService::ChangeLanguageToPrevious() {
    if (_config == nullptr) {
        engine::log::Error("translation: ChangeLanguageToPrevious before the service was constructed");
        return;
    }
    const int k = CurrentIndex();
    if (k < 0)
        return;
    const auto& languages = _config->GetSupportedLanguages();
    const std::string previous = k == 0 ? languages.back() : languages[static_cast<std::size_t>(k) - 1];
    ChangeLanguage(previous);
}

// An unknown code comes back unchanged, so a missing row shows as its code. A code whose cell is
// empty gives the empty text.
std::string TranslationService::GetTranslatedString(const std::string& code) {
    if (_currentLanguageData == nullptr)
        return code;
    const auto it = _currentLanguageData->find(code);
    return it == _currentLanguageData->end() ? code : it->second;
}

}  // namespace game
