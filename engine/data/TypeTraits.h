#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>

#include "engine/core/Math.h"
// kIsVector and kIsOptional live with the type names that need them.
#include "engine/core/TypeName.h"

namespace engine::detail {

template <class T>
inline constexpr bool kIsGlmVector = false;
template <glm::length_t N, glm::qualifier Q>
inline constexpr bool kIsGlmVector<glm::vec<N, float, Q>> = true;

template <class T>
inline constexpr bool kIsRecord = boost::describe::has_describe_members<T>::value;

template <class T>
inline constexpr bool kIsDescribedEnum =
    std::is_enum_v<T>&& boost::describe::has_describe_enumerators<T>::value;

template <class T>
inline constexpr bool kUnsupported = false;

/// Public fields in declaration order, those of described bases first.
template <class T>
using RecordMembers =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

/// Public class-level fields, which the record editor shows after the others.
template <class T>
using StaticMembers =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_static |
                                             boost::describe::mod_inherited>;

}  // namespace engine::detail
