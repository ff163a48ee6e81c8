#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IStagesService.h"

namespace game {

class Window;

/// The overlay is up while a stage is played and goes when the crowds clash or the stage ends.
class GameplayWindow final : public engine::Component, public engine::Injected<GameplayWindow> {
protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, IClashingService& clashingService);
    void OnStageStarted(int stageId);
    void OnStageFinished(int stageId, bool success);
    void OnStartedClashing();
    // A finish after the clash must not flash the overlay again.
    void CloseIfOpen();

    IStagesService* _stagesService = nullptr;
    IClashingService* _clashingService = nullptr;
    engine::Ref<Window> _targetWindow;
    engine::Connections _connections;
};

}  // namespace game
