#include "game/translation/TranslationTable.h"

#include <algorithm>

namespace game {

namespace {

constexpr const char* kFallbackLanguage = "en-us";

// The pieces are views into `text`, which has to outlive them. There is at least one piece even
// for empty text, which is why Parse may call front() on the result. A trailing separator adds an
// empty piece: "a;b;" gives "a", "b" and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(begin));
            return pieces;
        }
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

/// The byte offset of the first sequence that is not UTF-8 (overlong forms, surrogates and code
/// points past U+10FFFF included), or npos: the font is looked up by code point, so a stray Latin-1 byte
/// would draw as nothing.
std::size_t FirstNonUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            point = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            point = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            point = byte & 0x07;
        } else {
            return i;
        }
        if (i + length > text.size())
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            point = (point << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace

TranslationTable TranslationTable::Parse(std::string_view text, const std::string& source) {
    TranslationTable table;
    std::vector<std::string_view> lines = Split(text, '\n');
    // Editors like to end a file with a line break; that one is not an empty row.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    for (auto& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

    const std::vector<std::string_view> header = Split(lines.front(), ';');
    // Column of the header -> language id, or empty for a column that is left out.
    std::vector<std::string> columns(header.size());
    for (std::size_t i = 1; i < header.size(); ++i) {
        std::string id(header[i]);
        if (id.empty()) {
            table.Fail(source, 1, "column " + std::to_string(i + 1) + " has no language id");
            continue;
        }
        if (table._texts.contains(id)) {
            table.Fail(source, 1, "language \"" + id + "\" is repeated");
            continue;
        }
        table._texts.emplace(id, Texts{});
        table._languages.push_back(id);
        columns[i] = std::move(id);
    }
    if (table._languages.empty())
        table.Fail(source, 1, "the header names no language");
    else if (!table._texts.contains(kFallbackLanguage))
        table.Fail(source, 1, std::string("the header has no \"") + kFallbackLanguage + "\" column");

    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::size_t lineNumber = n + 1;
        if (lines[n].empty()) {
            table.Fail(source, lineNumber, "empty line");
            continue;
        }
        const std::vector<std::string_view> cells = Split(lines[n], ';');
        const std::string code(cells.front());
        if (const std::size_t at = FirstNonUtf8(lines[n]); at != std::string_view::npos)
            table.Fail(source, lineNumber, "byte " + std::to_string(at + 1) + " is not UTF-8 text");
        // Cells are not quoted, so a quote is shown as written: an odd number of them in a cell is a
        // quote left open, which a spreadsheet would have read across the semicolons after it.
        for (std::size_t i = 1; i < cells.size(); ++i)
            if (std::count(cells[i].begin(), cells[i].end(), '"') % 2 != 0) {
                table.Fail(source, lineNumber,
                           "code \"" + code + "\" has an unbalanced quote in cell " + std::to_string(i + 1));
                break;
            }
        if (cells.size() < header.size())
            table.Fail(source, lineNumber,
                       "code \"" + code + "\" has " + std::to_string(cells.size()) + " cells, the header " +
                           std::to_string(header.size()));
        const std::size_t count = std::min(cells.size(), header.size());
        bool repeated = false;
        for (std::size_t i = 1; i < count; ++i) {
            if (columns[i].empty())
                continue;
            // The first row of a code wins, so a repeated code never changes a text already shown.
            if (!table._texts[columns[i]].emplace(code, std::string(cells[i])).second)
                repeated = true;
        }
        if (repeated)
            table.Fail(source, lineNumber, "code \"" + code + "\" is repeated");
    }
    return table;
}

const TranslationTable::Texts* TranslationTable::Find(const std::string& language) const {
    const auto it = _texts.find(language);
    return it == _texts.end() ? nullptr : &it->second;
}

void TranslationTable::Fail(const std::string& source, std::size_t lineNumber, const std::string& problem) {
    if (_error.empty())
        _error = source + ": line " + std::to_string(lineNumber) + ": " + problem;
}

}  // namespace game
