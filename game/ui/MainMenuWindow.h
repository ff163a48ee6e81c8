/*
 * Declares a component that ties a window to two stage events; it keeps no open or closed state of
 * its own, leaving that to the window.
 */
#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace game {

struct StageConfig;
class Window;

/// The main menu is up from a stage's spawn until its start.
class MainMenuWindow final : public engine::Component, public engine::Injected<MainMenuWindow> {
protected:
    void Awake() override;

private:
    // Construct is private, so the container needs this to inject the stages service.
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void OnStageSpawned(int stageId, const StageConfig& stage);
    void OnStageStarted(int stageId);

    IStagesService* _stagesService = nullptr;
    // Filled in Awake; may be empty, so both handlers check it before use.
    engine::Ref<Window> _targetWindow;
    engine::Connections _connections;
};

}  // namespace game
