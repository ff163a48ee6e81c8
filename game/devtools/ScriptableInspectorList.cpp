/*
 * Builds the row objects of the record editor from the config's list of record names. Construct
 * stores what the container supplies, Awake caches the transform the rows go under, and Start then
 * makes the rows through DrawFields. Each name is looked up in the catalog, and each record found
 * gives a heading followed by its field rows. ScriptableInspectorPanel relies on that order to
 * tell which record a field row belongs to.
 */
#include "game/devtools/ScriptableInspectorList.h"

#include "engine/core/Log.h"
#include "engine/data/RecordCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/devtools/ScriptableInspectorConfig.h"
#include "game/devtools/ScriptableInspectorFieldWidget.h"
#include "game/devtools/ScriptableInspectorNameWidget.h"

namespace game {

void ScriptableInspectorList::Construct(const ScriptableInspectorConfig& config,
                                        const engine::RecordCatalog& records, engine::Templates& templates) {
    _scriptableInspectorConfig = &config;
    _records = &records;
    _templates = &templates;
}

void ScriptableInspectorList::Awake() {
    _transformCached = &GetGameObject().GetTransform();
}

void ScriptableInspectorList::Start() {
    DrawFields();
}

// Existing rows are not removed, so a second call appends another full set. Without the three
// injected pointers it makes nothing.
void ScriptableInspectorList::DrawFields() {
    if (_scriptableInspectorConfig == nullptr || _records == nullptr || _templates == nullptr)
        return;
    engine::Scene& scene = GetGameObject().GetScene();
    for (const std::string& name : _scriptableInspectorConfig->configs) {
        const engine::RecordCatalog::Entry* record = _records->Find(name);
        if (record == nullptr) {
            engine::log::Warning(
                "ScriptableInspectorList: \"{}\" in the editor's list is not a record any installer binds; "
                "it is left out",
                name);
            continue;
        }
        engine::GameObject* heading = _templates->Instantiate(namePrefab, scene, _transformCached);
        // A template that yields no object ends the whole run, not just this record; rows already
        // made stay.
        if (heading == nullptr)
            return;
        if (auto* widget = heading->GetComponent<ScriptableInspectorNameWidget>())
            widget->SetUp(record->name);
        for (const engine::FieldInfo& field : record->fields()) {
            engine::GameObject* row = _templates->Instantiate(fieldPrefab, scene, _transformCached);
            if (row == nullptr)
                return;
            if (auto* widget = row->GetComponent<ScriptableInspectorFieldWidget>())
                widget->SetUp(field, *record);
        }
    }
}

}  // namespace game
