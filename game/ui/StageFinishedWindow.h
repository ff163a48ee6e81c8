#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace game {

struct StageConfig;
class Window;

/// The result screen comes up on a stage's finish and stays until the next spawn.
class StageFinishedWindow final : public engine::Component, public engine::Injected<StageFinishedWindow> {
private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void OnStageFinished(int stageId, bool success);
    void OnStageSpawned(int stageId, const StageConfig& stage);

    IStagesService* _stagesService = nullptr;
    engine::Ref<Window> _targetWindow;
    engine::Connections _connections;
};

}  // namespace game
