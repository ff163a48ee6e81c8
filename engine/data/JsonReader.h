/*
 * Fills typed C++ values from parsed JSON, choosing the conversion at compile time from the
 * target's type. Read is the centre: it converts simple values itself or through a helper, while
 * lists, optionals and described records call it again for what they contain. A false return
 * unwinds the whole recursion, and Scope objects on the way keep the shared path in step with the
 * value being read. Ignored and missing fields gather in the reader across calls, so the outcome
 * is asked for after reading.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "engine/data/DataResult.h"
#include "engine/data/LoadOptions.h"
#include "engine/data/OptionalFields.h"
#include "engine/data/TextForm.h"
#include "engine/data/TypeTraits.h"

namespace engine::detail {

/// "a string", "an array": how a wrong value is described in messages.
std::string JsonKindName(const nlohmann::ordered_json& json);

/// Reads one record tree, keeping the path of the field being read for its messages. Stops at the
/// first error; fields missing from the JSON keep the value they had, and while an authoring check
/// asks (ReportMissingFields) those a record does not declare optional are noted by path.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    JsonReader(std::string context, const LoadOptions& options);

    template <class T>
    bool Read(const Json& json, T& out);

    /// The outcome of the reads so far, with the warning about ignored fields if there were any.
    DataResult Result() const;

    /// The paths of the fields the JSON left out that its records do not declare optional, noted only
    /// while ReportMissingFields is alive.
    const std::vector<std::string>& Missing() const { return _missing; }

private:
    /// Appends a path segment for the lifetime of the scope.
    class Scope {
    public:
        // Remembers the length before appending, and the destructor cuts back to it. With "stages"
        // as the path, "[2]" gives "stages[2]" and the end of the scope restores 6 characters.
        // Scopes must therefore end in the reverse order of their creation.
        Scope(std::string& path, std::string_view segment) : _path(path), _size(path.size()) {
            _path += segment;
        }
        ~Scope() { _path.resize(_size); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string& _path;
        std::size_t _size;
    };

    bool Fail(const std::string& problem);
    bool NoteUnknown(const std::string& key);
    bool CheckAsset(const std::string& id);
    // The dot is left out at the root, so "camera" followed by "distance" reads "camera.distance"
    // and not ".camera.distance".
    std::string Member(std::string_view name) const {
        return _path.empty() ? std::string(name) : "." + std::string(name);
    }
    static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

    template <class T>
    bool ReadInteger(const Json& json, T& out);
    template <class T>
    bool ReadFloat(const Json& json, T& out);
    template <class E>
    bool ReadEnum(const Json& json, E& out);
    /// `count` floats from an array of exactly that many, or from an object keyed by `names`.
    bool ReadFloats(const Json& json, float* values, std::size_t count, const char* const* names,
                    std::size_t minCount, const char* what);
    template <class T>
    bool ReadRecord(const Json& json, T& out);

    std::string _context;
    // Held by reference: the options must outlive the reader.
    const LoadOptions& _options;
    std::string _path;
    std::string _error;
    std::vector<std::string> _unknown;
    std::vector<std::string> _missing;
};

// The order of the branches matters: bool is also an integral type, so it has to be caught before
// the integer branch, or true and false would be refused as numbers.
template <class T>
bool JsonReader::Read(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Fail("expected true or false, got " + JsonKindName(json));
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(kIsDescribedEnum<T>, "describe the enum with BOOST_DESCRIBE_ENUM");
        return ReadEnum(json, out);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Fail("expected a string, got " + JsonKindName(json));
        }
        // The id is checked before it is stored, so a refused one leaves the field's old text in
        // place.
        std::string value = json.get<std::string>();
        if (!CheckAsset(value)) {
            return false;
        }
        out = std::move(value);
        return true;
    } else if constexpr (kIsGlmVector<T>) {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        static constexpr std::size_t kCount = static_cast<std::size_t>(T::length());
        static constexpr const char* kShape = kCount == 2   ? "[x, y]"
                                              : kCount == 3 ? "[x, y, z]"
                                                            : "[x, y, z, w]";
        // Starts as the current vector and is copied back only on success, so a failure halfway
        // through the components changes nothing in `out`.
        float values[kCount];
        for (std::size_t i = 0; i < kCount; ++i) {
            values[i] = out[static_cast<glm::length_t>(i)];
        }
        if (!ReadFloats(json, values, kCount, kNames, kCount, kShape)) {
            return false;
        }
        for (std::size_t i = 0; i < kCount; ++i) {
            out[static_cast<glm::length_t>(i)] = values[i];
        }
        return true;
    } else if constexpr (std::is_same_v<T, Quat>) {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        float values[4] = {out.x, out.y, out.z, out.w};
        if (!ReadFloats(json, values, 4, kNames, 4, "[x, y, z, w]")) {
            return false;
        }
        // The array is in x, y, z, w order while the constructor takes w first: [0, 0, 0, 1]
        // becomes Quat(1, 0, 0, 0), the identity.
        out = Quat(values[3], values[0], values[1], values[2]);  // w first
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        static constexpr const char* kNames[] = {"r", "g", "b", "a"};
        float values[4] = {out.r, out.g, out.b, out.a};
        // Asks for at least 3 of the 4 channels. As `values` starts from the current colour, an
        // alpha that is not written keeps the value it had.
        if (!ReadFloats(json, values, 4, kNames, 3, "[r, g, b, a]")) {
            return false;
        }
        // A channel past 0..1 would be clamped or wrap on the way to the screen: refused, whatever
        // record carries it.
        for (std::size_t i = 0; i < 4; ++i) {
            // Written as a negated "inside" test so that NaN, which fails both comparisons, is
            // refused too.
            if (!(values[i] >= 0.0f && values[i] <= 1.0f)) {
                // Names the channel the way the author wrote it: for a field "fog" whose second
                // channel is 1.5, an array reports "fog[1]" and an object "fog.g".
                Scope scope(_path, json.is_array() ? Index(i) : Member(kNames[i]));
                return Fail(text::FormatFloat(values[i]) + " must be within 0..1");
            }
        }
        out = Color{values[0], values[1], values[2], values[3]};
        return true;
    } else if constexpr (kIsVector<T>) {
        if (!json.is_array()) {
            return Fail("expected a list, got " + JsonKindName(json));
        }
        // The list is built aside and replaces the old one whole, so nothing is appended to
        // earlier items and a bad item leaves them untouched. Each item starts from its type's
        // defaults, not from the old item at that index.
        T items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            Scope scope(_path, Index(i));
            typename T::value_type item{};
            if (!Read(json[i], item)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (kIsOptional<T>) {
        // An explicit null clears the value, whereas a key that is absent from the record never
        // gets here and leaves it alone.
        if (json.is_null()) {
            out.reset();
            return true;
        }
        // Starts from the value already held, or a default one, so a nested record that gives only
        // some fields keeps the rest.
        typename T::value_type value = out.value_or(typename T::value_type{});
        if (!Read(json, value)) {
            return false;
        }
        out = std::move(value);
        return true;
    } else if constexpr (kIsRecord<T>) {
        return ReadRecord(json, out);
    } else {
        // The condition depends on T, so it stops the build only for a type that matches none of
        // the branches above.
        static_assert(kUnsupported<T>, "this field type cannot be read from authored data");
    }
}

template <class T>
bool JsonReader::ReadInteger(const Json& json, T& out) {
    // Tested first because is_number_integer is also true for unsigned numbers, and one above the
    // signed 64-bit range would be misread by the branch below. For a 32-bit int, 3000000000 is
    // refused here, not wrapped.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value)) {
            return Fail(std::to_string(value) + " does not fit in " + TypeName<T>());
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        // in_range compares by true value whatever the signedness, so -1 for an unsigned field is
        // refused and does not turn into a huge number.
        if (!std::in_range<T>(value)) {
            return Fail(std::to_string(value) + " does not fit in " + TypeName<T>());
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_float()) {
        // Tools that write every number as 3.0 are common; a fraction is a real mistake.
        const double value = json.get<double>();
        // Takes 3.0 as 3, while 2.5 fails the truncation test and 3e10 fails the range test for a
        // 32-bit int.
        if (std::trunc(value) == value && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
            value <= static_cast<double>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(value);
            return true;
        }
        return Fail("expected a whole number, got " + text::FormatDouble(value));
    }
    return Fail("expected a whole number, got " + JsonKindName(json));
}

template <class T>
bool JsonReader::ReadFloat(const Json& json, T& out) {
    if (!json.is_number()) {
        return Fail("expected a number, got " + JsonKindName(json));
    }
    const double value = json.get<double>();
    if constexpr (std::is_same_v<T, float>) {
        // Narrowed into a local first, so a number that does not fit leaves `out` unchanged.
        float narrowed = 0.0f;
        if (!text::NarrowToFloat(value, narrowed)) {
            return Fail(text::FormatDouble(value) + " is out of range for float");
        }
        out = narrowed;
    } else {
        out = static_cast<T>(value);
    }
    return true;
}

template <class E>
bool JsonReader::ReadEnum(const Json& json, E& out) {
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        // Names must match the declared ones exactly, upper and lower case included.
        if (!boost::describe::enum_from_string(name.c_str(), out)) {
            return Fail("\"" + name + "\" is not one of " + text::EnumNames<E>());
        }
        return true;
    }
    if (json.is_number_integer()) {
        // An unsigned number past the signed range is capped at its maximum. A plain cast would
        // turn 18446744073709551615 into -1, which may be a real value of the enum.
        const std::int64_t number =
            json.is_number_unsigned()
                ? static_cast<std::int64_t>(std::min<std::uint64_t>(json.get<std::uint64_t>(),
                                                                    std::numeric_limits<std::int64_t>::max()))
                : json.get<std::int64_t>();
        if (!text::IsEnumValue<E>(number)) {
            return Fail(std::to_string(number) + " is not a value of " + TypeName<E>() + " (" +
                        text::EnumNames<E>() + ")");
        }
        out = static_cast<E>(number);
        return true;
    }
    return Fail("expected one of " + text::EnumNames<E>() + ", got " + JsonKindName(json));
}

template <class T>
bool JsonReader::ReadRecord(const Json& json, T& out) {
    if (!json.is_object()) {
        return Fail("expected an object, got " + JsonKindName(json));
    }
    bool ok = true;
    // mp_for_each cannot be left early, so `ok` makes the remaining members do nothing after the
    // first failure.
    boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) {
        if (!ok) {
            return;
        }
        const auto it = json.find(member.name);
        if (it != json.end()) {
            Scope scope(_path, Member(member.name));
            // Writes straight into the record, so when a later member fails the earlier ones
            // already hold their new values. A caller that needs all or nothing has to read into a
            // copy, as the list branch does with its items.
            ok = Read(*it, out.*member.pointer);
        } else if (MissingFieldsReported() &&
                   !IsOptionalField<T, std::remove_cvref_t<decltype(out.*member.pointer)>>(member.name)) {
            // No scope is open for a field that is not there, so its path is put together by hand,
            // such as "stages[2].environment".
            _missing.push_back(_path + Member(member.name));
        }
    });
    if (!ok) {
        return false;
    }
    // A second pass, from the JSON's side, finds keys that match no member, such as a misspelt
    // name. It runs once all members have been read, so a wrong value is reported ahead of an
    // unknown key.
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        bool known = false;
        boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) { known = known || key == member.name; });
        // NoteUnknown decides whether a stray key is tolerated: true carries on with the next key,
        // false ends the read.
        if (!known && !NoteUnknown(key)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine::detail
