#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Connections.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/RecordCatalog.h"
#include "engine/scene/Component.h"

namespace engine {
class TextInput;
class TextLabel;
}  // namespace engine

namespace game {

/// One field row of the record editor: the field's name and a text box holding its value. Every change
/// of the box's text is converted to the field's type and, when that succeeds, written into the record
/// at once; a text that does not convert leaves the last good value. Vectors and colours get one box
/// per component, which edit the same way.
class ScriptableInspectorFieldWidget final : public engine::Component {
public:
    /// Authored by the row's template.
    engine::TextLabel* label = nullptr;
    engine::TextInput* field = nullptr;

    /// Shows `targetField` of `targetObject` without raising the box's change notification.
    void SetUp(const engine::FieldInfo& targetField, const engine::RecordCatalog::Entry& targetObject);

    /// Null before SetUp.
    const engine::FieldInfo* TargetField() const { return _targetField ? &*_targetField : nullptr; }
    const engine::RecordCatalog::Entry* TargetObject() const { return _targetObject; }
    /// The boxes of a vector's or colour's components, in order; empty for other fields.
    const std::vector<engine::TextInput*>& PartInputs() const { return _partInputs; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const std::string& newValue);
    void OnPartChanged(std::size_t part, const std::string& newValue);

    // The field's description holds its converter: text to the field's type and into the record.
    std::optional<engine::FieldInfo> _targetField;
    const engine::RecordCatalog::Entry* _targetObject = nullptr;
    std::vector<engine::TextInput*> _partInputs;
    engine::Connections _connections;
};

}  // namespace game
