/*
 * Turns a value into ordered JSON by choosing one branch from its type at compile time. Vectors,
 * optionals and records call ToJson again on what they hold, so one call on a record writes
 * everything nested in it. Numbers, booleans, strings and enums end the recursion.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/FloatChars.h"
#include "engine/data/TextForm.h"
#include "engine/data/TypeTraits.h"

namespace engine {

/// A value as authored data writes it: records as objects in declaration order, enums by name,
/// vectors and colours as arrays ([x, y, z], [r, g, b, a]), quaternions as [x, y, z, w].
template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    using Json = nlohmann::ordered_json;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(detail::kIsDescribedEnum<T>, "describe the enum with BOOST_DESCRIBE_ENUM");
        if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
            return Json(name);
        }
        // A value that matches no enumerator, such as two flags combined, has no name, so its
        // number is written instead.
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // JSON has no notation for NaN or infinity, so both become null.
        if (!std::isfinite(value)) {
            return Json(nullptr);
        }
        // Through the shortest text, so 0.1f is written as 0.1 rather than 0.10000000149011612.
        const std::string text = text::FormatFloat(value);
        double widened = 0.0;
        FloatFromChars(text.data(), text.data() + text.size(), widened);
        return Json(widened);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value) ? Json(static_cast<double>(value)) : Json(nullptr);
    } else if constexpr (detail::kIsGlmVector<T>) {
        Json array = Json::array();
        for (glm::length_t i = 0; i < T::length(); ++i) {
            array.push_back(ToJson(value[i]));
        }
        return array;
    } else if constexpr (std::is_same_v<T, Quat>) {
        return Json::array({ToJson(value.x), ToJson(value.y), ToJson(value.z), ToJson(value.w)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({ToJson(value.r), ToJson(value.g), ToJson(value.b), ToJson(value.a)});
    } else if constexpr (detail::kIsVector<T>) {
        Json array = Json::array();
        for (const auto& item : value) {
            // std::vector<bool> may hand out a proxy; the cast makes T deduce as the element type.
            array.push_back(ToJson(static_cast<const typename T::value_type&>(item)));
        }
        return array;
    } else if constexpr (detail::kIsOptional<T>) {
        // An unset optional field still gets its key in the record's object, with null as the
        // value.
        return value.has_value() ? ToJson(*value) : Json(nullptr);
    } else if constexpr (detail::kIsRecord<T>) {
        Json object = Json::object();
        // Static fields are not part of RecordMembers and so are not written.
        boost::mp11::mp_for_each<detail::RecordMembers<T>>(
            [&](auto member) { object[member.name] = ToJson(value.*member.pointer); });
        return object;
    } else {
        // The condition depends on T, so it fails the build only when this branch is instantiated.
        static_assert(detail::kUnsupported<T>, "this field type cannot be written as authored data");
    }
}

}  // namespace engine
