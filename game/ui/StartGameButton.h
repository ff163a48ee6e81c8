/*
 * Declares the component that ties a button's click to the start of a stage.
 */
#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class Button;
}

namespace game {

/// Starts the spawned stage.
class StartGameButton final : public engine::Component, public engine::Injected<StartGameButton> {
protected:
    void Awake() override;

private:
    // Construct is private and is reached through this friend.
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void OnButtonClicked();

    // Null until Construct runs, so the click handler checks it.
    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Connections _connections;
};

}  // namespace game
