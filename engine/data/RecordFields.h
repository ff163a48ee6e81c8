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
template <class V>
inline constexpr bool kIsOptionalText<std::optional<V>> = text::kHasTextForm<V>;

template <class F>
FieldInfo MakeFieldInfo(std::string name, F& field) {
    if constexpr (text::kHasTextForm<F>) {
        return FieldInfo(
            name, TypeName<F>(), true, [&field]() { return text::ToText(field); },
            [&field, name](std::string_view input) {
                std::string problem = text::FromText(input, field);
                return problem.empty() ? DataResult::Success()
                                       : DataResult::Failure("field \"" + name + "\": " + problem);
            });
    } else if constexpr (kIsOptionalText<F>) {
        // No value has no text; clearing the text clears the value.
        return FieldInfo(
            name, TypeName<F>(), true, [&field]() { return field ? text::ToText(*field) : std::string(); },
            [&field, name](std::string_view input) {
                if (text::Trim(input).empty()) {
                    field.reset();
                    return DataResult::Success();
                }
                typename F::value_type value = field.value_or(typename F::value_type{});
                std::string problem = text::FromText(input, value);
                if (!problem.empty()) {
                    return DataResult::Failure("field \"" + name + "\": " + problem);
                }
                field = value;
                return DataResult::Success();
            });
    } else {
        const std::string typeName = TypeName<F>();
        return FieldInfo(
            name, typeName, false,
            [&field]() {
                return ToJson(field).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            },
            [name, typeName](std::string_view) {
                return DataResult::Failure("field \"" + name + "\": a " + typeName +
                                           " cannot be edited as text");
            });
    }
}

template <class T>
void AppendFields(T& record, const std::string& prefix, std::vector<FieldInfo>& fields) {
    boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) {
        auto& field = record.*member.pointer;
        using F = std::remove_reference_t<decltype(field)>;
        const std::string name = prefix + member.name;
        if constexpr (kIsRecord<F>) {
            AppendFields(field, name + ".", fields);
        } else {
            fields.push_back(MakeFieldInfo(name, field));
        }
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
