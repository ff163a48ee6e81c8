#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

/// A type's name for log lines: demangled, without namespaces (std:: kept) and default allocators,
/// so "game::IGoldService" reads "IGoldService" and a stage list "std::vector<StageConfig>".
std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(std::type_index type);

template <typename T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace engine
