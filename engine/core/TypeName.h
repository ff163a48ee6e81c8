#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A type's name for log lines: demangled, without namespaces (std:: kept) and default allocators,
/// so "game::IGoldService" reads "IGoldService" and a stage list "std::vector<StageConfig>".
std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(std::type_index type);

template <typename T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

namespace detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

}  // namespace detail

/// The name a field's type goes by in messages and in the record editor: "float", "Vec3",
/// "list<GateDefinition>", and a record's or enum's own name without its namespace.
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "int64";
    } else if constexpr (std::is_same_v<T, unsigned>) {
        return "uint";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return "Vec2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return "Vec3";
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return "Vec4";
    } else if constexpr (std::is_same_v<T, Quat>) {
        return "Quat";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "Color";
    } else if constexpr (detail::kIsVector<T>) {
        return "list<" + TypeName<typename T::value_type>() + ">";
    } else if constexpr (detail::kIsOptional<T>) {
        return "optional<" + TypeName<typename T::value_type>() + ">";
    } else {
        return ReadableTypeName<T>();
    }
}

}  // namespace engine
