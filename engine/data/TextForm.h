#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/core/TypeName.h"
#include "engine/data/TypeTraits.h"

namespace engine::text {

/// Shortest text that reads back to the same float ("0.1", not "0.100000001").
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string_view Trim(std::string_view text);

/// Each returns an empty string on success, else the problem ("\"4x\" is not a number").
std::string ParseBool(std::string_view text, bool& out);
std::string ParseInt64(std::string_view text, std::int64_t& out);
std::string ParseDouble(std::string_view text, double& out);
/// False when `value` would round to infinity as a float; the largest floats' own texts still fit.
bool NarrowToFloat(double value, float& out);

/// Names of a described enum's values, comma separated, for messages.
template <class E>
std::string EnumNames() {
    std::string names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        names += names.empty() ? "" : ", ";
        names += d.name;
    });
    return names;
}

template <class E>
bool IsEnumValue(std::int64_t number) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto d) { found = found || static_cast<std::int64_t>(d.value) == number; });
    return found;
}

template <class E>
std::string EnumToText(E value) {
    if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
        return name;
    }
    return std::to_string(static_cast<std::int64_t>(value));
}

/// A value's name, or its number when that number is one of the described values.
template <class E>
std::string ParseEnum(std::string_view text, E& out) {
    const std::string trimmed(Trim(text));
    E named{};
    if (boost::describe::enum_from_string(trimmed.c_str(), named)) {
        out = named;
        return {};
    }
    std::int64_t number = 0;
    if (ParseInt64(trimmed, number).empty() && IsEnumValue<E>(number)) {
        out = static_cast<E>(number);
        return {};
    }
    return "\"" + trimmed + "\" is not one of " + EnumNames<E>();
}

template <class T>
constexpr bool kHasTextForm =
    std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
    std::is_same_v<T, std::string> || detail::kIsDescribedEnum<T>;

/// Text form of a number, boolean, text or enum value.
template <class T>
std::string ToText(const T& value) {
    static_assert(kHasTextForm<T>);
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return EnumToText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FormatFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatDouble(static_cast<double>(value));
    } else {
        return value;
    }
}

/// Converts text to `out`; on failure `out` is untouched and the problem is returned.
template <class T>
std::string FromText(std::string_view text, T& out) {
    static_assert(kHasTextForm<T>);
    if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text, out);
    } else if constexpr (std::is_enum_v<T>) {
        return ParseEnum(text, out);
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t number = 0;
        if (std::string error = ParseInt64(text, number); !error.empty()) {
            return error;
        }
        if (!std::in_range<T>(number)) {
            return std::to_string(number) + " does not fit in " + TypeName<T>();
        }
        out = static_cast<T>(number);
        return {};
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0.0;
        if (std::string error = ParseDouble(text, number); !error.empty()) {
            return error;
        }
        if constexpr (std::is_same_v<T, float>) {
            float narrowed = 0.0f;
            if (!NarrowToFloat(number, narrowed)) {
                return std::string(Trim(text)) + " is out of range for float";
            }
            out = narrowed;
        } else {
            out = static_cast<T>(number);
        }
        return {};
    } else {
        out = std::string(text);
        return {};
    }
}

}  // namespace engine::text
