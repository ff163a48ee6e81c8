#pragma once

#include <vector>

#include "engine/core/Connections.h"
#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/UnlockablesConfig.h"
#include "game/shared/EUnlockableType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class UnlockableWidgetView;
class Window;
struct UnlockableConfig;

/// The grid of one category's tiles, made once from the catalogue's tile template under this object.
/// Every tile refreshes on each purchase, each selection and each opening of the window around it.
class UnlockableWidgetsLayoutView final : public engine::Component,
                                          public engine::Injected<UnlockableWidgetsLayoutView> {
public:
    EUnlockableType type = EUnlockableType::None;
    /// Tiles per row, filled from the top left. [Limit: >= 1]
    int columns = 3;
    /// From one tile's centre to the next, in interface units.
    engine::Vec2 cellSpacing{300.0f, 300.0f};

    const std::vector<engine::Ref<UnlockableWidgetView>>& SpawnedUnlockables() const {
        return _spawnedUnlockables;
    }

private:
    friend class engine::ContainerAccess;

    void Construct(const UnlockablesConfig& config, IUnlockablesService& unlockablesService,
                   engine::Templates& templates, engine::Scene& scene);
    void SpawnUnlockablesWidgets(engine::Templates& templates, engine::Scene& scene);
    void RefreshAllWidgets(const UnlockableConfig& selectedUnlockable);
    void RefreshTiles();
    void PlaceTile(engine::GameObject& tile, std::size_t index) const;
    void SelectItem(const UnlockableConfig& item);

    IUnlockablesService* _unlockablesService = nullptr;
    const UnlockablesConfig* _config = nullptr;
    std::vector<engine::Ref<UnlockableWidgetView>> _spawnedUnlockables;
    engine::Ref<Window> _parentWindow;
    engine::Connections _connections;
};

}  // namespace game
