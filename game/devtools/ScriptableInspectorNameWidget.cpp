/*
 * Keeps a record's name and shows it in the label that Awake looks up on the same object.
 */
#include "game/devtools/ScriptableInspectorNameWidget.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

void ScriptableInspectorNameWidget::Awake() {
    _label = GetComponent<engine::TextLabel>();
}

// The name is kept even without a label, because the panel reads Name() for its header and for the
// export request.
void ScriptableInspectorNameWidget::SetUp(const std::string& name) {
    _name = name;
    if (engine::TextLabel* label = _label.Get())
        label->SetText(name);
}

const std::string& ScriptableInspectorNameWidget::Name() const {
    return _name;
}

}  // namespace game
