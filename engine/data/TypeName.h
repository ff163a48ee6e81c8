/*
 * Turns a C++ type into a short readable name, choosing one branch at compile time for each
 * instantiation. Fixed names are matched by exact type, wrappers call the same template on their
 * element type, and whatever is left is demangled from its type information.
 */
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/data/TypeTraits.h"

namespace engine {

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
        // Nested wrappers unfold from the outside in: a vector of optional floats gives
        // "list<optional<float>>".
        return "list<" + TypeName<typename T::value_type>() + ">";
    } else if constexpr (detail::kIsOptional<T>) {
        return "optional<" + TypeName<typename T::value_type>() + ">";
    } else {
        std::string name = boost::core::demangle(typeid(T).name());
        // Cuts after the last "::": in "engine::GateDefinition" that is at 6, so substr(8) leaves
        // "GateDefinition". A global type has no "::" and keeps its whole name.
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
}

}  // namespace engine
