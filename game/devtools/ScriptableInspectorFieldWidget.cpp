#include "game/devtools/ScriptableInspectorFieldWidget.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"

namespace game {

void ScriptableInspectorFieldWidget::Awake() {
    if (field != nullptr)
        _connections.Add(
            field->OnValueChanged().Connect(this, &ScriptableInspectorFieldWidget::OnValueChanged));
}

void ScriptableInspectorFieldWidget::OnDestroy() {
    _connections.Clear();
}

void ScriptableInspectorFieldWidget::SetUp(const engine::FieldInfo& targetField,
                                           const engine::RecordCatalog::Entry& targetObject) {
    _targetField = targetField;
    _targetObject = &targetObject;
    if (label != nullptr)
        label->SetText(targetField.Name());
    if (field != nullptr)
        field->SetTextWithoutNotify(targetField.GetText());
    // One box per component, made once like the row itself.
    const std::vector<engine::FieldInfo>& parts = _targetField->Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto& input = GetGameObject().CreateChild(parts[i].Name()).AddComponent<engine::TextInput>();
        input.SetTextWithoutNotify(parts[i].GetText());
        _connections.Add(
            input.OnValueChanged().Connect([this, i](const std::string& text) { OnPartChanged(i, text); }));
        _partInputs.push_back(&input);
    }
}

void ScriptableInspectorFieldWidget::OnValueChanged(const std::string& newValue) {
    // A text that does not convert, or that the record's checks refuse, is ignored: the field keeps
    // its last good value and the box keeps what was typed.
    if (_targetField && _targetField->IsEditable())
        (void)_targetField->SetText(newValue);
}

void ScriptableInspectorFieldWidget::OnPartChanged(std::size_t part, const std::string& newValue) {
    if (_targetField && part < _targetField->Parts().size())
        (void)_targetField->Parts()[part].SetText(newValue);
}

}  // namespace game
