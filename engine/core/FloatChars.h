#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace engine {

/// std::from_chars and the shortest std::to_chars for floating-point numbers. The browser build's
/// standard library has them for integers only; there they go through the C library, which reads and
/// writes the same texts for everything the game stores and edits.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
/// The shortest text that reads back as exactly `value`.
std::string ShortestFloatText(double value);
std::string ShortestFloatText(float value);

}  // namespace engine
