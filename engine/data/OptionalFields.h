#pragma once

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeTraits.h"

namespace engine {

/// A record that names the fields an authored file may leave out (a trigger that need not be set, a
/// list that may stay empty) beside its fields, as `static std::vector<std::string> OptionalFields()`.
template <class Record>
concept DeclaresOptionalFields = requires {
    { Record::OptionalFields() } -> std::convertible_to<std::vector<std::string>>;
};

/// While one is alive, every record read notes the fields its file leaves out that are not optional,
/// and the loader logs one error line for each: an authoring check asks for that, the game does not
/// (an older or partial file still loads, its missing fields at their on-creation values).
class ReportMissingFields {
public:
    ReportMissingFields() { Count().fetch_add(1); }
    ~ReportMissingFields() { Count().fetch_sub(1); }
    ReportMissingFields(const ReportMissingFields&) = delete;
    ReportMissingFields& operator=(const ReportMissingFields&) = delete;

    static bool Active() { return Count().load() > 0; }

private:
    static std::atomic<int>& Count() {
        static std::atomic<int> count{0};
        return count;
    }
};

namespace detail {

inline bool MissingFieldsReported() {
    return ReportMissingFields::Active();
}

/// A field of type std::optional has "not set" for a value; other fields are optional only where the
/// record says so.
template <class Record, class Field>
bool IsOptionalField(std::string_view name) {
    if constexpr (kIsOptional<Field>) {
        return true;
    } else if constexpr (DeclaresOptionalFields<Record>) {
        const std::vector<std::string> optional = Record::OptionalFields();
        return std::find(optional.begin(), optional.end(), name) != optional.end();
    } else {
        return false;
    }
}

}  // namespace detail

}  // namespace engine
