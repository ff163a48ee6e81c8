#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Authored files are shallow and small; a file past these limits is a mistake or an attack, and
/// reading it would overflow the stack (nesting) or take minutes (an object's keys are kept in order,
/// so each key is compared with every earlier one).
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonObjectKeys = 1024;
inline constexpr std::size_t kMaxJsonFileKeys = 65536;

/// What makes `text` too deep or too wide to read, with its line, or nothing. Looks at brackets and
/// colons outside strings and comments only; whether the text is valid JSON is the parser's to say.
std::optional<std::string> JsonShapeProblem(std::string_view text);

}  // namespace engine
