/*
 * Connects the game's Window, the scrolling list object and the developer overlay. Window events
 * switch scrollViewObject on and off, and its active state alone decides whether the panel
 * registered in Construct wants drawing. DrawPanel passes the list's rows to
 * ScriptableInspectorPanel and then carries out the export or close it reports. The filter text
 * and the last export message live here, so they survive between frames and while the window is
 * closed.
 */
#include "game/devtools/ScriptableInspectorWindow.h"

#include "engine/core/DevPanels.h"
#include "engine/core/Log.h"
#include "engine/data/RecordCatalog.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/devtools/ScriptableInspectorConfig.h"
#include "game/devtools/ScriptableInspectorExport.h"
#include "game/devtools/ScriptableInspectorList.h"
#include "game/devtools/ScriptableInspectorPanel.h"
#include "game/shared/Window.h"

namespace game {

void ScriptableInspectorWindow::Awake() {
    _parentWindow = GetComponent<Window>();
    if (_parentWindow == nullptr) {
        engine::log::Warning(
            "ScriptableInspectorWindow \"{}\": no Window on its object; the editor never opens",
            GetGameObject().GetName());
    } else {
        // Connected before the list is hidden below; from then on the list follows the window's
        // Opened and Closed events.
        _connections.Add(_parentWindow->Opened().Connect(this, &ScriptableInspectorWindow::OnWindowOpened));
        _connections.Add(_parentWindow->Closed().Connect(this, &ScriptableInspectorWindow::OnWindowClosed));
    }
    if (scrollViewObject != nullptr)
        scrollViewObject->SetActive(false);
}

void ScriptableInspectorWindow::Construct(engine::DevPanels& panels, const ScriptableInspectorConfig& config,
                                          const engine::Prefs& prefs, const engine::RecordCatalog& records) {
    _panels = &panels;
    _config = &config;
    _prefs = &prefs;
    _records = &records;
    // The second callback tells the overlay whether the panel is showing. It tests _parentWindow
    // for null, so it gives false until Awake has found a Window.
    _panels->Add(
        this, [this] { DrawPanel(); },
        [this] {
            return _parentWindow != nullptr && scrollViewObject != nullptr &&
                   scrollViewObject->ActiveInHierarchy();
        });
}

// Both panel callbacks capture this, so the registration must be removed before the component is
// gone.
void ScriptableInspectorWindow::OnDestroy() {
    _connections.Clear();
    if (_panels != nullptr)
        _panels->Remove(this);
}

void ScriptableInspectorWindow::OnWindowOpened() {
    if (scrollViewObject != nullptr)
        scrollViewObject->SetActive(true);
}

void ScriptableInspectorWindow::OnWindowClosed() {
    if (scrollViewObject != nullptr)
        scrollViewObject->SetActive(false);
}

// Every outcome, good or bad, is left in _exportStatus, which the panel shows, and is also logged.
// A missing catalog, store or config is reported in the same words as an unknown name.
bool ScriptableInspectorWindow::Export(const std::string& recordName) {
    const engine::RecordCatalog::Entry* record = _records ? _records->Find(recordName) : nullptr;
    if (record == nullptr || _prefs == nullptr || _config == nullptr) {
        _exportStatus = "Export of " + recordName + ": no such record";
        engine::log::Error("{}", _exportStatus);
        return false;
    }
    // Receives the path of the exported file, used only in the success message.
    std::filesystem::path written;
    const engine::DataResult result =
        ScriptableInspectorExport::Write(*record, _prefs->FilePath(), _config->contentFolder, written);
    if (!result.ok) {
        _exportStatus = result.error;
        engine::log::Error("{}", _exportStatus);
        return false;
    }
    _exportStatus = "Exported " + recordName + " to " + written.generic_string();
    engine::log::Info("{}", _exportStatus);
    return true;
}

void ScriptableInspectorWindow::DrawPanel() {
    if (_parentWindow == nullptr || scrollViewObject == nullptr || !scrollViewObject->ActiveInHierarchy())
        return;
    // Only the first list found is drawn; its object is the parent of the rows.
    auto lists = scrollViewObject->GetComponentsInChildren<ScriptableInspectorList>(true);
    if (lists.empty())
        return;
    const ScriptableInspectorPanel::Result result =
        ScriptableInspectorPanel::Draw(lists.front()->GetGameObject(), _filter, _exportStatus);
    // Runs after the panel has been drawn, so the new status text first appears on the next frame.
    if (!result.exportRecord.empty())
        Export(result.exportRecord);
    // Closing goes through the Window, whose Closed event then hides the list and so ends the
    // drawing.
    if (result.closeRequested && _parentWindow->IsOpened())
        _parentWindow->Close();
}

}  // namespace game
