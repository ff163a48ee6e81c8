#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/translation/KeltCountryCode.h"
#include "game/translation/TranslationTable.h"

namespace game {

/// The translation table and which language a first start picks.
struct TranslationConfig {
    /// The table's file under the content folder: lines of semicolon-separated cells, a header of
    /// language ids, then one text code per line.
    std::string translationCSV = "translation/translation.csv";
    /// Checked in order against the device's language on a first start; "en-us" when none matches.
    std::vector<KeltCountryCode> expectedLanguages;

    /// Gives the table's text before its first use; `source` names it in error lines.
    void SetTableText(std::string text, std::string source);
    const std::string& TableText() const { return _tableText; }

    /// The texts of `languageKey`, or of "en-us" when the table has no such column.
    const TranslationTable::Texts& GetLanguageData(const std::string& languageKey);
    /// Language ids in the table's column order.
    const std::vector<std::string>& GetSupportedLanguages();

private:
    void InitializeLanguageDatabase();

    std::string _tableText;
    std::string _tableSource = "translation table";
    TranslationTable _languageDatabase;
    bool _databaseBuilt = false;
    // Answered for every language when the table has no "en-us" column either.
    TranslationTable::Texts _noTexts;
};

BOOST_DESCRIBE_STRUCT(TranslationConfig, (), (translationCSV, expectedLanguages))

}  // namespace game
