#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// What std::from_chars reads in its general format: a sign, digits, a point, an exponent, or
// "inf"/"nan"; never leading spaces, a plus sign or hexadecimal, which strtod would also take.
bool LooksLikeFromChars(const char* first, const char* last) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return false;
    for (const char* c = first; c != last; ++c) {
        if (*c == 'x' || *c == 'X')
            return false;
    }
    return true;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    if (!LooksLikeFromChars(first, last))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T read =
        std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0)
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE)
        return {first + used, std::errc::result_out_of_range};
    value = read;
    return {first + used, std::errc()};
}

template <class T>
std::string Shortest(T value) {
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    char buffer[64];
    for (int digits = 1; digits <= kMost; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
        const T back = std::is_same_v<T, float> ? std::strtof(buffer, nullptr) : std::strtod(buffer, nullptr);
        if (back == value || std::isnan(value))
            break;
    }
    return buffer;
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::string ShortestFloatText(double value) {
    return Shortest(value);
}

std::string ShortestFloatText(float value) {
    return Shortest(value);
}

}  // namespace engine
