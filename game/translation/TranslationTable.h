#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// The translation table read from its text: language ids in header order, and per language the
/// map from text code to text. Cells are taken as written: no quoting, no trimming.
class TranslationTable {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    /// Reads lines cut at line feeds (one trailing carriage return dropped) and cells cut at
    /// semicolons. A table that breaks the authoring rules is still read as far as it goes; the
    /// first problem is kept in Error(), naming `source` and the line.
    static TranslationTable Parse(std::string_view text, const std::string& source);

    const std::vector<std::string>& Languages() const { return _languages; }
    /// Null when the header has no column `language`.
    const Texts* Find(const std::string& language) const;

    bool HasError() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    void Fail(const std::string& source, std::size_t lineNumber, const std::string& problem);

    std::vector<std::string> _languages;
    std::unordered_map<std::string, Texts> _texts;
    std::string _error;
};

}  // namespace game
