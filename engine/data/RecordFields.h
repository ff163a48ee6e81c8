/*
 * Turns a described record into a flat list of rows that show and edit its fields in place.
 * ListFields starts AppendFields, which walks the members, goes into nested records and has
 * MakeFieldInfo build a row for each remaining field. The row's functions capture the field by
 * reference, so they see its current value and write straight to it. The record must therefore
 * stay alive and at the same address as long as its rows are in use.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/mp11/algorithm.hpp>

#include "engine/core/TypeName.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/JsonWrite.h"
#include "engine/data/TextForm.h"
#include "engine/data/TypeTraits.h"

namespace engine {

namespace detail {

template <class F>
inline constexpr bool kIsOptionalText = false;
// True for std::optional<float>, for instance, but not for an optional record or list, which gets
// a display-only row.
template <class V>
inline constexpr bool kIsOptionalText<std::optional<V>> = text::kHasTextForm<V>;

template <class F>
FieldKind KindOf() {
    // bool is an arithmetic type too, so it must be tested before Number.
    if constexpr (std::is_same_v<F, bool>)
        return FieldKind::Bool;
    else if constexpr (kIsDescribedEnum<F>)
        return FieldKind::Enum;
    else if constexpr (std::is_arithmetic_v<F>)
        return FieldKind::Number;
    else if constexpr (std::is_same_v<F, std::string>)
        return FieldKind::Text;
    else
        return FieldKind::Other;
}

template <class E>
std::vector<std::string> EnumChoices() {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto d) { names.emplace_back(d.name); });
    return names;
}

// Declared ahead because it and ComponentParts call each other. Lookup through the argument types
// would not find it later, as std::string and float do not belong to this namespace.
template <class F>
FieldInfo MakeFieldInfo(std::string name, F& field);

/// Each component of a vector or colour as its own number field.
template <class F>
std::vector<FieldInfo> ComponentParts(const std::string& name, F& value) {
    std::vector<FieldInfo> parts;
    if constexpr (std::is_same_v<F, Color>) {
        // The part refers to the component inside the parent value, so an edit of "tint.r" changes
        // the colour itself.
        parts.push_back(MakeFieldInfo(name + ".r", value.r));
        parts.push_back(MakeFieldInfo(name + ".g", value.g));
        parts.push_back(MakeFieldInfo(name + ".b", value.b));
        parts.push_back(MakeFieldInfo(name + ".a", value.a));
    } else {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        // A three-component "position" gives position.x, position.y and position.z. Indexing
        // yields a reference into the vector, which the part keeps.
        for (glm::length_t i = 0; i < F::length(); ++i)
            parts.push_back(MakeFieldInfo(name + "." + kNames[i], value[i]));
    }
    return parts;
}

template <class F>
FieldInfo MakeFieldInfo(std::string name, F& field) {
    if constexpr (text::kHasTextForm<F>) {
        FieldInfo info(
            name, TypeName<F>(), true, [&field]() { return text::ToText(field); },
            [&field, name](std::string_view input) {
                // FromText writes to the field on success and leaves it alone on failure, so no
                // copy is needed here.
                std::string problem = text::FromText(input, field);
                return problem.empty() ? DataResult::Success()
                                       : DataResult::Failure("field \"" + name + "\": " + problem);
            });
        info.SetKind(KindOf<F>());
        if constexpr (kIsDescribedEnum<F>)
            info.SetChoices(EnumChoices<F>());
        return info;
    } else if constexpr (kIsOptionalText<F>) {
        // No value has no text; clearing the text clears the value.
        FieldInfo info(
            name, TypeName<F>(), true, [&field]() { return field ? text::ToText(*field) : std::string(); },
            [&field, name](std::string_view input) {
                // Blank input clears an optional string as well, so a string made of spaces cannot
                // be entered this way.
                if (text::Trim(input).empty()) {
                    field.reset();
                    return DataResult::Success();
                }
                // Parsed into a copy, so bad input neither changes the held value nor fills an
                // empty optional.
                typename F::value_type value = field.value_or(typename F::value_type{});
                std::string problem = text::FromText(input, value);
                if (!problem.empty()) {
                    return DataResult::Failure("field \"" + name + "\": " + problem);
                }
                field = value;
                return DataResult::Success();
            });
        // The kind is that of the contained type: an optional float is a Number.
        info.SetKind(KindOf<typename F::value_type>());
        return info;
    } else {
        const std::string typeName = TypeName<F>();
        FieldInfo info(
            name, typeName, false,
            [&field]() {
                // Compact output on one line. The replace handler swaps invalid UTF-8 for a
                // replacement character, where the default handler would throw while the row is
                // being shown.
                return ToJson(field).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            },
            [name, typeName](std::string_view) {
                return DataResult::Failure("field \"" + name + "\": a " + typeName +
                                           " cannot be edited as text");
            });
        if constexpr (kIsGlmVector<F> || std::is_same_v<F, Color>) {
            info.SetKind(std::is_same_v<F, Color> ? FieldKind::Color : FieldKind::Vector);
            // The row for the whole value refuses text, so edits go through these component rows.
            info.SetParts(ComponentParts(name, field));
        } else if constexpr (kIsVector<F>) {
            info.SetKind(FieldKind::List);
            // Built anew on each call, so the items follow later changes to the list.
            info.SetItems([&field]() {
                std::vector<std::string> items;
                // The cast turns the proxies of a std::vector<bool> into real bools before ToJson
                // deduces its type.
                for (const auto& item : field)
                    items.push_back(ToJson(static_cast<const typename F::value_type&>(item))
                                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                return items;
            });
        }
        return info;
    }
}

template <class T>
void AppendFields(T& record, const std::string& prefix, std::vector<FieldInfo>& fields) {
    boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) {
        auto& field = record.*member.pointer;
        using F = std::remove_reference_t<decltype(field)>;
        const std::string name = prefix + member.name;
        // The prefix grows with the depth: field "damage" in member "weapon" becomes
        // "weapon.damage". Class-level fields of the nested type are added by the same call, right
        // after its own members.
        if constexpr (kIsRecord<F>) {
            AppendFields(field, name + ".", fields);
        } else {
            fields.push_back(MakeFieldInfo(name, field));
        }
    });
    // Class-level fields are shared by every record of the type; they follow the record's own.
    boost::mp11::mp_for_each<StaticMembers<T>>([&](auto member) {
        // A plain pointer, not a pointer to member, so it is dereferenced without a record.
        auto& field = *member.pointer;
        using F = std::remove_reference_t<decltype(field)>;
        // Constants are left out because an edit could not write to them; class-level records are
        // left out too, not flattened.
        if constexpr (!std::is_const_v<F> && !kIsRecord<F>)
            fields.push_back(MakeFieldInfo(prefix + member.name, field));
    });
}

}  // namespace detail

/// The public fields of a described record in declaration order (those of described bases first),
/// for the record editor. A nested record is flattened into its own fields under a dotted name; lists
/// stay one display-only row.
template <class T>
std::vector<FieldInfo> ListFields(T& record) {
    static_assert(detail::kIsRecord<T>, "describe the record with BOOST_DESCRIBE_STRUCT");
    std::vector<FieldInfo> fields;
    detail::AppendFields(record, "", fields);
    return fields;
}

}  // namespace engine
