#pragma once

#include <vector>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class UiRect;
}  // namespace engine

namespace game {

class FeatureUnlockWidgetView;
struct StageConfig;

/// The track on the main menu: one mark per stage from the last milestone reached up to the stage
/// before the next one, the played ones unlocked, the current one marked and the last one the reward.
/// Past the last milestone the track is empty.
class FeatureUnlockLayoutView final : public engine::Component,
                                      public engine::Injected<FeatureUnlockLayoutView> {
public:
    const std::vector<engine::Ref<FeatureUnlockWidgetView>>& SpawnedWidgets() const {
        return _spawnedWidgets;
    }
    /// Stage number of each mark, in the same order.
    const std::vector<int>& WidgetStages() const { return _widgetStages; }

protected:
    void Start() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const FeaturesUnlockConfig& config, IStagesService& stagesService,
                   engine::Templates& templates);
    void OnStageSpawned(int stageId, const StageConfig& stage);
    void RefreshProgress(int stageId);
    void Clear();

    const FeaturesUnlockConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Ref<engine::UiRect> _transform;
    std::vector<engine::Ref<FeatureUnlockWidgetView>> _spawnedWidgets;
    std::vector<int> _widgetStages;
    engine::Connections _connections;
};

}  // namespace game
