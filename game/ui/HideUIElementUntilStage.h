#pragma once

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"

namespace game {

class IStagesService;
struct StageConfig;

/// Keeps an element hidden, by scale, until the player reaches a given stage.
class HideUIElementUntilStage final : public engine::Component,
                                      public engine::Injected<HideUIElementUntilStage> {
public:
    /// First stage index (from 0) on which the element shows; -1 shows it always.
    int showOnLevel = -1;

protected:
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void RefreshObject(int stageId, const StageConfig& stageConfig);
    void Refresh(int stageId);

    IStagesService* _stagesService = nullptr;
    engine::Transform* _transformCached = nullptr;
};

}  // namespace game
