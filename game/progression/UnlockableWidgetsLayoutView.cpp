/*
 * Builds the grid of shop tiles for one category and keeps their looks in step with the
 * unlockables service. Construct keeps the service and catalogue, spawns and places the tiles,
 * then connects to the service's events and to the window's opening. A tap travels from the tile
 * through SelectItem to the service, and the event the service raises in answer leads back to
 * RefreshTiles. The tiles therefore mirror the service's state and keep none of their own here.
 */
#include "game/progression/UnlockableWidgetsLayoutView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/UnlockableWidgetView.h"
#include "game/progression/UnlockablesConfig.h"
#include "game/shared/Window.h"

namespace game {

void UnlockableWidgetsLayoutView::Construct(const UnlockablesConfig& config,
                                            IUnlockablesService& unlockablesService,
                                            engine::Templates& templates, engine::Scene& scene) {
    _config = &config;
    _unlockablesService = &unlockablesService;
    // Looked up before the connections below, since the window's opening is one of the refresh
    // triggers.
    _parentWindow = GetComponentInParent<Window>(true);
    SpawnUnlockablesWidgets(templates, scene);
    _connections.Add(
        _unlockablesService->OnItemUnlocked().Connect(this, &UnlockableWidgetsLayoutView::RefreshAllWidgets));
    _connections.Add(
        _unlockablesService->OnItemSelected().Connect(this, &UnlockableWidgetsLayoutView::RefreshAllWidgets));
    if (Window* window = _parentWindow.Get())
        _connections.Add(window->Opened().Connect([this] { RefreshTiles(); }));
    else
        engine::log::Error(
            "UnlockableWidgetsLayoutView \"{}\": no Window on its object or above it; the tiles "
            "refresh only on purchases and selections",
            GetGameObject().GetName());
}

void UnlockableWidgetsLayoutView::SpawnUnlockablesWidgets(engine::Templates& templates,
                                                          engine::Scene& scene) {
    // The references line up with grid positions, so the list starts empty before tiles are added.
    _spawnedUnlockables.clear();
    for (const UnlockableConfig* item : _config->GetUnlockablesOfType(type)) {
        // Content loading refuses a catalogue whose tile template nobody registered.
        engine::GameObject* tile = templates.Instantiate(_config->widgetPrefab, scene, &GetTransform());
        UnlockableWidgetView* view = tile != nullptr ? tile->GetComponent<UnlockableWidgetView>() : nullptr;
        if (view == nullptr) {
            engine::log::Error(
                "UnlockableWidgetsLayoutView \"{}\": template \"{}\" makes no UnlockableWidgetView",
                GetGameObject().GetName(), _config->widgetPrefab);
            // Each remaining item would use the same template and fail the same way, so the loop
            // stops after one error. Tiles already spawned stay.
            return;
        }
        // The list's size before the new tile joins it is that tile's index, so the first tile
        // gets 0.
        PlaceTile(*tile, _spawnedUnlockables.size());
        view->Initialize(*item);
        _spawnedUnlockables.emplace_back(view);
        _connections.Add(view->OnItemClicked().Connect(this, &UnlockableWidgetsLayoutView::SelectItem));
    }
}

// With 3 columns and 300 by 300 spacing, index 4 falls in column 1, row 1 and is placed at (0,
// -450); index 0 is placed at (-300, -150).
void UnlockableWidgetsLayoutView::PlaceTile(engine::GameObject& tile, std::size_t index) const {
    auto* rect = tile.GetComponent<engine::UiRect>();
    if (rect == nullptr)
        return;
    // A column count of 0 would divide by zero below, and a negative one would turn into a huge
    // unsigned number, so both count as 1.
    const std::size_t perRow = static_cast<std::size_t>(std::max(columns, 1));
    const float column = static_cast<float>(index % perRow);
    const float row = static_cast<float>(index / perRow);
    // Centred across, hanging from the top, so a short last row still lines up with the others.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition(
        {(column - 0.5f * static_cast<float>(perRow - 1)) * cellSpacing.x, -(row + 0.5f) * cellSpacing.y});
}

void UnlockableWidgetsLayoutView::RefreshAllWidgets(const UnlockableConfig& /*selectedUnlockable*/) {
    RefreshTiles();
}

void UnlockableWidgetsLayoutView::RefreshTiles() {
    // A reference whose tile is gone gives null, and a tile without an item has nothing to ask the
    // service about; both are passed over.
    for (const auto& tile : _spawnedUnlockables)
        if (UnlockableWidgetView* view = tile.Get(); view != nullptr && view->Item() != nullptr)
            view->RefreshState(_unlockablesService->IsItemUnlocked(*view->Item()),
                               _unlockablesService->IsItemSelected(*view->Item()));
}

// The service ignores an item that is still locked, so tapping a locked tile raises no event and
// changes no look.
void UnlockableWidgetsLayoutView::SelectItem(const UnlockableConfig& item) {
    _unlockablesService->SelectItem(item);
}

}  // namespace game
