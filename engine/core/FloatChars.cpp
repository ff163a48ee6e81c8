/*
 * Hands reading and writing of floating-point numbers to the standard charconv functions, with
 * separate float and double overloads.
 */
#include "engine/core/FloatChars.h"

namespace engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

namespace {

// The type decides the digits: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestFloatText(double value) {
    return Shortest(value);
}

std::string ShortestFloatText(float value) {
    return Shortest(value);
}

}  // namespace engine
