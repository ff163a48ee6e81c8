#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/core/DevPanels.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Injected.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"
#include "game/devtools/ScriptableInspectorConfig.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Window;

/// The record editor's window: its scrolling list is shown only while the window is open, and while it
/// is shown the developer overlay draws the rows with an Export button per record.
class ScriptableInspectorWindow final : public engine::Component,
                                        public engine::Injected<ScriptableInspectorWindow> {
public:
    /// Authored: the object that holds the scrolling list.
    engine::GameObject* scrollViewObject = nullptr;

    /// What the last Export said (the file written, or why nothing was); empty before the first.
    const std::string& ExportStatus() const { return _exportStatus; }
    /// Writes the record of this heading beside the store; see ScriptableInspectorExport.
    bool Export(const std::string& recordName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(engine::DevPanels& panels, const ScriptableInspectorConfig& config,
                   const engine::Prefs& prefs, const engine::RecordCatalog& records);
    void OnWindowOpened();
    void OnWindowClosed();
    void DrawPanel();

    Window* _parentWindow = nullptr;
    engine::Connections _connections;
    engine::DevPanels* _panels = nullptr;
    const ScriptableInspectorConfig* _config = nullptr;
    const engine::Prefs* _prefs = nullptr;
    const engine::RecordCatalog* _records = nullptr;
    std::string _filter;
    std::string _exportStatus;
};

}  // namespace game
