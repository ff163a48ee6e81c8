#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/DataResult.h"

namespace engine {

/// One public field of one record as the record editor shows it: name, type, and text access to
/// that record's value. Holds a pointer into the record, so it must not outlive it.
class FieldInfo {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<DataResult(std::string_view)>;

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

private:
    std::string _name;
    std::string _typeName;
    bool _editable = false;
    Getter _get;
    Setter _set;
};

}  // namespace engine
