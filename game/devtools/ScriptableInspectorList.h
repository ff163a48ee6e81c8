#pragma once

#include <string>

#include "engine/data/RecordCatalog.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Templates.h"
#include "game/devtools/ScriptableInspectorConfig.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

/// The rows of the record editor: on its first frame, a heading and one row per public field for each
/// listed record, made once under its own transform. A record listed twice gets two sets of rows that
/// edit the one record.
class ScriptableInspectorList final : public engine::Component,
                                      public engine::Injected<ScriptableInspectorList> {
public:
    /// Template ids of a heading row and of a field row.
    std::string namePrefab = "ScriptableInspectorNameWidget";
    std::string fieldPrefab = "ScriptableInspectorFieldWidget";

    /// Makes the rows; Start does it once, tests may call it at will.
    void DrawFields();

protected:
    void Awake() override;
    void Start() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const ScriptableInspectorConfig& config, const engine::RecordCatalog& records,
                   engine::Templates& templates);

    const ScriptableInspectorConfig* _scriptableInspectorConfig = nullptr;
    const engine::RecordCatalog* _records = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Transform* _transformCached = nullptr;
};

}  // namespace game
