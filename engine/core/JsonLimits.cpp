/*
 * Scans the text once, without building a tree, and returns at the first limit broken. A stack of
 * open brackets gives the depth and holds the key count of the objects still open, while a second
 * count runs over the whole text. Strings and comments are stepped over, so brackets and colons
 * inside them count for nothing.
 */
#include "engine/core/JsonLimits.h"

#include <vector>

namespace engine {

std::optional<std::string> JsonShapeProblem(std::string_view text) {
    struct Level {
        bool isObject;
        std::size_t keys;
    };
    std::vector<Level> open;
    std::size_t fileKeys = 0;
    std::size_t line = 1;
    const auto at = [&line] { return " (line " + std::to_string(line) + ")"; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\n':
                ++line;
                break;
            case '"':
                // Skips the string; an unterminated one is the parser's to report.
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\') {
                        // Steps over the escaped character, so that \" does not end the string.
                        ++i;
                    } else if (text[i] == '\n') {
                        ++line;
                    }
                }
                break;
            case '/':
                if (i + 1 < text.size() && text[i + 1] == '/') {
                    while (i < text.size() && text[i] != '\n') {
                        ++i;
                    }
                    --i;  // the newline is counted above
                } else if (i + 1 < text.size() && text[i + 1] == '*') {
                    for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
                        if (text[i] == '\n') {
                            ++line;
                        }
                    }
                    // Moves to the closing slash, which the loop's own step then passes.
                    ++i;
                }
                break;
            case '{':
            case '[':
                // Tested before the push: level 64 still opens, level 65 is refused.
                if (open.size() == kMaxJsonDepth) {
                    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" + at();
                }
                open.push_back({c == '{', 0});
                break;
            case '}':
            case ']':
                // A stray closer is ignored, and kinds are not matched: "}" also closes a "[".
                if (!open.empty()) {
                    open.pop_back();
                }
                break;
            case ':':
                // Outside strings, a colon directly inside an object stands for one key, so
                // repeated names count again.
                if (!open.empty() && open.back().isObject) {
                    if (++open.back().keys > kMaxJsonObjectKeys) {
                        return "an object holds more than " + std::to_string(kMaxJsonObjectKeys) + " keys" +
                               at();
                    }
                    if (++fileKeys > kMaxJsonFileKeys) {
                        return "more than " + std::to_string(kMaxJsonFileKeys) + " keys in all" + at();
                    }
                }
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace engine
