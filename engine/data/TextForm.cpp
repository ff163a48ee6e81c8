/*
 * Converts between text and booleans, whole numbers and floating-point numbers. Each parser trims
 * its input, the two number parsers also drop a leading plus, and the result reaches the caller's
 * variable only once the whole text has been accepted. NarrowToFloat is the further step for a
 * parsed double that must fit a float.
 */
#include "engine/data/TextForm.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/FloatChars.h"

namespace engine::text {

namespace {

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Folds ASCII letters only and ignores the locale, so "TRUE" matches "true" on every machine.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

/// Editors type "+3"; from_chars alone refuses the sign.
std::string_view WithoutPlus(std::string_view text) {
    // "+-3" keeps its plus and is refused; stripping it would leave "-3", a valid number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::string FormatFloat(float value) {
    return ShortestFloatText(value);
}

std::string FormatDouble(double value) {
    return ShortestFloatText(value);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kSpace);
    // The result points into the caller's characters, so it must not outlive them. For "  4x "
    // first is 2 and last is 3, giving two characters.
    return text.substr(first, last - first + 1);
}

std::string ParseBool(std::string_view text, bool& out) {
    const std::string_view trimmed = Trim(text);
    if (EqualsIgnoringCase(trimmed, "true") || trimmed == "1") {
        out = true;
        return {};
    }
    if (EqualsIgnoringCase(trimmed, "false") || trimmed == "0") {
        out = false;
        return {};
    }
    return "expected true or false, got " + Quote(trimmed);
}

std::string ParseInt64(std::string_view text, std::int64_t& out) {
    const std::string_view trimmed = WithoutPlus(Trim(text));
    std::int64_t value = 0;
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return Quote(trimmed) + " is out of range";
    }
    // from_chars stops at the first character it cannot use: "2.5" yields 2 with the pointer at
    // the dot, so only a pointer at the end means the whole text was a number.
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size()) {
        return Quote(trimmed) + " is not a whole number";
    }
    out = value;
    return {};
}

std::string ParseDouble(std::string_view text, double& out) {
    const std::string_view trimmed = WithoutPlus(Trim(text));
    double value = 0.0;
    const auto result = FloatFromChars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return Quote(trimmed) + " is out of range";
    }
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size() ||
        !std::isfinite(value)) {
        return Quote(trimmed) + " is not a number";
    }
    out = value;
    return {};
}

bool NarrowToFloat(double value, float& out) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    // Half a step above the largest float still rounds down to it.
    constexpr double kRoundsToMax = kMax + 0x1p103;
    // Floats just below the maximum lie 2^104 apart, so the halfway point is 2^103 above it. A tie
    // there rounds to infinity, hence >= rather than >.
    if (!std::isfinite(value) || std::abs(value) >= kRoundsToMax) {
        return false;
    }
    // The maximum's short text 3.4028235e38 parses slightly above kMax and is clamped back to it,
    // with its sign kept.
    out = std::abs(value) > kMax ? std::copysign(std::numeric_limits<float>::max(), static_cast<float>(value))
                                 : static_cast<float>(value);
    return true;
}

}  // namespace engine::text
