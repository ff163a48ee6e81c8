#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/DataResult.h"

namespace engine {

/// What sort of value a field holds, so an editor can pick the widget that suits it.
enum class FieldKind { Number, Bool, Enum, Text, Vector, Color, List, Other };

/// One public field of one record as the record editor shows it: name, type, and text access to
/// that record's value. Holds a pointer into the record, so it must not outlive it.
class FieldInfo {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<DataResult(std::string_view)>;
    using ItemsGetter = std::function<std::vector<std::string>()>;

    FieldInfo(std::string name, std::string typeName, bool editable, Getter get, Setter set)
        : _name(std::move(name)),
          _typeName(std::move(typeName)),
          _editable(editable),
          _get(std::move(get)),
          _set(std::move(set)) {}

    /// Fields of a nested record carry its name first: "camera.distance".
    const std::string& Name() const { return _name; }
    const std::string& TypeName() const { return _typeName; }
    /// Numbers, booleans, enums and texts convert from text; vectors, colours and lists only show.
    bool IsEditable() const { return _editable; }

    std::string GetText() const { return _get(); }
    /// Writes the converted text into the record; on failure the field keeps its value.
    DataResult SetText(std::string_view text) const { return _set(text); }

    FieldKind Kind() const { return _kind; }
    /// The names of an enum's values, in declaration order.
    const std::vector<std::string>& Choices() const { return _choices; }
    /// A vector's or colour's components ("offset.x", "fog.a"), each an editable number.
    const std::vector<FieldInfo>& Parts() const { return _parts; }
    /// A list's items as text, one each; empty for other kinds.
    std::vector<std::string> ItemTexts() const { return _items ? _items() : std::vector<std::string>{}; }

    FieldInfo& SetKind(FieldKind kind) {
        _kind = kind;
        return *this;
    }
    FieldInfo& SetChoices(std::vector<std::string> choices) {
        _choices = std::move(choices);
        return *this;
    }
    FieldInfo& SetParts(std::vector<FieldInfo> parts) {
        _parts = std::move(parts);
        return *this;
    }
    FieldInfo& SetItems(ItemsGetter items) {
        _items = std::move(items);
        return *this;
    }
    /// Runs `check` after every successful write; when it fails the old value is put back and its
    /// failure returned, so the record never holds what its loader would refuse. Parts are guarded too.
    FieldInfo& Guard(const std::function<DataResult()>& check);

private:
    std::string _name;
    std::string _typeName;
    bool _editable = false;
    Getter _get;
    Setter _set;
    FieldKind _kind = FieldKind::Other;
    std::vector<std::string> _choices;
    std::vector<FieldInfo> _parts;
    ItemsGetter _items;
};

}  // namespace engine
