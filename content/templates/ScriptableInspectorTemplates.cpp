/*
 * Registers two row templates for the developer tools' record editor, or nothing when
 * CROWDLIGHT_DEVTOOLS is off. A heading row is one object with a label, while a field row is built
 * switched off, given its two children and then switched on.
 */
#include "content/templates/ScriptableInspectorTemplates.h"

#if CROWDLIGHT_DEVTOOLS
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "game/devtools/ScriptableInspectorFieldWidget.h"
#include "game/devtools/ScriptableInspectorNameWidget.h"
#endif

namespace content {

void ScriptableInspectorTemplates::Register([[maybe_unused]] engine::Templates& templates) {
#if CROWDLIGHT_DEVTOOLS
    // The label goes on first, so it is already there when the widget is added.
    templates.Register("ScriptableInspectorNameWidget", [](engine::GameObject& root) {
        root.AddComponent<engine::TextLabel>();
        root.AddComponent<game::ScriptableInspectorNameWidget>();
    });
    templates.Register("ScriptableInspectorFieldWidget", [](engine::GameObject& root) {
        // Authored before the row wakes, so it finds its label and box set.
        root.SetActive(false);
        auto& row = root.AddComponent<game::ScriptableInspectorFieldWidget>();
        // Any further pointer the row needs must also be set before the root is activated below.
        row.label = &root.CreateChild("Label").AddComponent<engine::TextLabel>();
        row.field = &root.CreateChild("Field").AddComponent<engine::TextInput>();
        root.SetActive(true);
    });
#endif
}

}  // namespace content
