#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/mp11/algorithm.hpp>

#include "engine/data/JsonWrite.h"
#include "engine/data/TextForm.h"
#include "engine/data/TypeTraits.h"

namespace engine {

/// A field of a record that breaks one of its documented limits.
struct LimitFailure {
    /// Path from the record: "killMaxRate", "cameraStates[2].fieldOfView".
    std::string field;
    std::string problem;
};

/// The documented limits of a record's fields (the `[Limit: …]` of its header), checked on a record
/// once it is read, so a value that could never play stops loading instead of misbehaving later.
template <class Record>
class FieldLimits {
public:
    /// value >= least
    template <class V>
    FieldLimits& AtLeast(V Record::*field, V least) {
        return Add(
            field, [least](const V& v) { return v >= least; }, "must be at least " + Text(least));
    }

    /// value > bound
    template <class V>
    FieldLimits& Above(V Record::*field, V bound) {
        return Add(
            field, [bound](const V& v) { return v > bound; }, "must be more than " + Text(bound));
    }

    /// low <= value <= high
    template <class V>
    FieldLimits& Within(V Record::*field, V low, V high) {
        return Add(
            field, [low, high](const V& v) { return v >= low && v <= high; },
            "must be within " + Text(low) + ".." + Text(high));
    }

    /// The two ends of a range: low <= high. A failure names the high end.
    template <class V>
    FieldLimits& Ordered(V Record::*low, V Record::*high) {
        const std::string lowName = FieldName(low);
        _checks.push_back(
            [low, high, lowName, highName = FieldName(high)](const Record& r) -> std::optional<LimitFailure> {
                if (r.*low <= r.*high)
                    return std::nullopt;
                return LimitFailure{highName,
                                    Text(r.*high) + " is less than " + lowName + " (" + Text(r.*low) + ")"};
            });
        return *this;
    }

    /// A list that must hold at least one item.
    template <class Item>
    FieldLimits& NotEmpty(std::vector<Item> Record::*field) {
        _checks.push_back([field, name = FieldName(field)](const Record& r) -> std::optional<LimitFailure> {
            if (!(r.*field).empty())
                return std::nullopt;
            return LimitFailure{name, "must hold at least one item"};
        });
        return *this;
    }

    /// A list that may hold at most `most` items: every authored count of things the game makes has a
    /// ceiling, so a typo cannot exhaust memory.
    template <class Item>
    FieldLimits& AtMostItems(std::vector<Item> Record::*field, std::size_t most) {
        _checks.push_back(
            [field, most, name = FieldName(field)](const Record& r) -> std::optional<LimitFailure> {
                if ((r.*field).size() <= most)
                    return std::nullopt;
                return LimitFailure{name, "holds " + std::to_string((r.*field).size()) +
                                              " items, more than the " + std::to_string(most) + " allowed"};
            });
        return *this;
    }

    /// A rule over several fields of the record: `holds` is true for an allowed record; a failure is
    /// reported on `field` with `problem`.
    template <class V, class Predicate>
    FieldLimits& Across(V Record::*field, Predicate holds, std::string problem) {
        _checks.push_back([name = FieldName(field), holds = std::move(holds),
                           problem = std::move(problem)](const Record& r) -> std::optional<LimitFailure> {
            if (holds(r))
                return std::nullopt;
            return LimitFailure{name, problem};
        });
        return *this;
    }

    /// Any other rule: `holds` is true for an allowed value, `required` says what is allowed.
    template <class V, class Predicate>
    FieldLimits& Holds(V Record::*field, Predicate holds, std::string required) {
        return Add(field, std::move(holds), std::move(required));
    }

    /// The limits of every item of a list of records.
    template <class Item>
    FieldLimits& Each(std::vector<Item> Record::*field, FieldLimits<Item> limits) {
        _checks.push_back([field, name = FieldName(field),
                           limits = std::move(limits)](const Record& r) -> std::optional<LimitFailure> {
            const auto& items = r.*field;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (auto failure = limits.Check(items[i])) {
                    failure->field = name + "[" + std::to_string(i) + "]." + failure->field;
                    return failure;
                }
            return std::nullopt;
        });
        return *this;
    }

    /// The first limit `record` breaks, in the order they were declared.
    std::optional<LimitFailure> Check(const Record& record) const {
        for (const auto& check : _checks)
            if (auto failure = check(record))
                return failure;
        return std::nullopt;
    }

    bool Empty() const { return _checks.empty(); }

private:
    template <class V, class Predicate>
    FieldLimits& Add(V Record::*field, Predicate holds, std::string required) {
        _checks.push_back([field, name = FieldName(field), holds = std::move(holds),
                           required = std::move(required)](const Record& r) -> std::optional<LimitFailure> {
            if (holds(r.*field))
                return std::nullopt;
            // A whole list would drown the message; the rule says what it must hold.
            if constexpr (detail::kIsVector<V>)
                return LimitFailure{name, required};
            else
                return LimitFailure{name, Text(r.*field) + " " + required};
        });
        return *this;
    }

    template <class V>
    static std::string Text(const V& value) {
        if constexpr (text::kHasTextForm<V>)
            return text::ToText(value);
        else
            return ToJson(value).dump();
    }

    // The described name of a member, so a limit is declared by pointer and reported by name.
    template <class V>
    static std::string FieldName(V Record::*pointer) {
        static_assert(detail::kIsRecord<Record>, "describe the record with BOOST_DESCRIBE_STRUCT");
        std::string name;
        boost::mp11::mp_for_each<detail::RecordMembers<Record>>([&](auto member) {
            if constexpr (std::is_same_v<std::remove_cv_t<decltype(member.pointer)>, V Record::*>)
                if (member.pointer == pointer)
                    name = member.name;
        });
        assert(!name.empty() && "a limit names a field the record's description leaves out");
        return name;
    }

    std::vector<std::function<std::optional<LimitFailure>(const Record&)>> _checks;
};

}  // namespace engine
