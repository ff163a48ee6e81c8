#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Event.h"
#include "game/interfaces/ITranslationService.h"

namespace test {

/// Texts from a small table; a code without an entry comes back as itself.
class FakeTranslationService : public game::ITranslationService {
public:
    engine::Subscribable<const std::string&>& OnLanguageChanged() override { return languageChanged; }
    void ChangeLanguageToNext() override {}
    void ChangeLanguageToPrevious() override {}
    std::string GetTranslatedString(const std::string& code) override {
        auto it = texts.find(code);
        return it == texts.end() ? code : it->second;
    }
    /// Switches the table and announces it, as a language change does.
    void ChangeTexts(std::unordered_map<std::string, std::string> next, const std::string& language) {
        texts = std::move(next);
        languageChanged.Raise(language);
    }
    std::unordered_map<std::string, std::string> texts;
    engine::Event<const std::string&> languageChanged;
};

}  // namespace test
