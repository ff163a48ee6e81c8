#pragma once

#include <string>

#include "engine/core/Event.h"

namespace game {

/// The interface language and the translated texts of the table.
class ITranslationService {
public:
    virtual ~ITranslationService() = default;

    /// Carries the new language id.
    virtual engine::Subscribable<const std::string&>& OnLanguageChanged() = 0;

    virtual void ChangeLanguageToNext() = 0;
    virtual void ChangeLanguageToPrevious() = 0;
    virtual std::string GetTranslatedString(const std::string& code) = 0;
};

}  // namespace game
