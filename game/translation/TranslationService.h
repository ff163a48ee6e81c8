#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/prefs/Prefs.h"
#include "game/interfaces/ITranslationService.h"
#include "game/translation/TranslationTable.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

struct TranslationConfig;

/// Picks the language at creation (stored choice, else the device's if expected, else "en-us"),
/// steps through the table's languages and stores every choice under "LANG".
class TranslationService : public ITranslationService {
public:
    engine::Subscribable<const std::string&>& OnLanguageChanged() override { return _onLanguageChanged; }

    void ChangeLanguageToNext() override;
    void ChangeLanguageToPrevious() override;
    std::string GetTranslatedString(const std::string& code) override;

    const std::string& CurrentLanguageId() const { return _currentLanguageId; }

private:
    friend class engine::ContainerAccess;

    void Construct(TranslationConfig& config, engine::Application& application, engine::Prefs& prefs);

    void LoadSelectedLanguage();
    /// The one place the language changes.
    void ChangeLanguage(const std::string& languageCode);
    /// Position of the current id among the supported languages, or -1.
    int CurrentIndex();

    engine::Event<const std::string&> _onLanguageChanged;
    TranslationConfig* _config = nullptr;
    engine::Application* _application = nullptr;
    engine::Prefs* _prefs = nullptr;
    std::string _currentLanguageId;
    const TranslationTable::Texts* _currentLanguageData = nullptr;
};

}  // namespace game
