#pragma once

namespace game {

/// Store keys of the language choice.
struct TranslationPrefsStrings {
    /// The current language id, as text.
    static constexpr const char* kLanguage = "LANG";
};

}  // namespace game
