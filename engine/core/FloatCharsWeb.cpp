#include <algorithm>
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

// As std::to_chars writes it: the fewest significant digits that read back as `value`, in plain or
// exponent form, whichever is shorter, the plain one on a tie (1000, not 1e+03; 1e+10, not 10000000000).
template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) {
        char special[16];
        std::snprintf(special, sizeof(special), "%g", static_cast<double>(value));
        return special;
    }
    constexpr int kMost = std::numeric_limits<T>::max_digits10;
    char exponentForm[64];
    for (int digits = 1; digits <= kMost; ++digits) {
        std::snprintf(exponentForm, sizeof(exponentForm), "%.*e", digits - 1, static_cast<double>(value));
        const T back = std::is_same_v<T, float> ? std::strtof(exponentForm, nullptr)
                                                : std::strtod(exponentForm, nullptr);
        if (back == value)
            break;
    }
    const std::string exponentText = exponentForm;
    const auto e = exponentText.find('e');
    const int exponent = std::atoi(exponentText.c_str() + e + 1);
    int significant = 0;
    for (std::size_t i = 0; i < e; ++i)
        significant += exponentText[i] >= '0' && exponentText[i] <= '9' ? 1 : 0;
    char plainForm[400];
    std::snprintf(plainForm, sizeof(plainForm), "%.*f", std::max(0, significant - 1 - exponent),
                  static_cast<double>(value));
    const std::string plainText = plainForm;
    return plainText.size() <= exponentText.size() ? plainText : exponentText;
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
