#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/IStagesService.h"

namespace game {

struct StageConfig;

/// Keeps an element hidden, by scale, until the player reaches a given stage.
class HideUIElementUntilStage final : public engine::Component,
                                      public engine::Injected<HideUIElementUntilStage> {
public:
    /// First stage index (from 0) on which the element shows; -1 shows it always.
    int showOnLevel = -1;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void RefreshObject(int stageId, const StageConfig& stageConfig);
    void Refresh(int stageId);

    IStagesService* _stagesService = nullptr;
    engine::Transform* _transformCached = nullptr;
    engine::Connections _connections;
};

}  // namespace game
