#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ITutorialService.h"

namespace engine {
class Button;
}

namespace game {

class Window;

/// Ends the tutorial step on screen. A tap on a button whose window is no longer open is stale and
/// ends nothing, so a late tap cannot end the step that follows.
class FinishTutorialButton final : public engine::Component, public engine::Injected<FinishTutorialButton> {
protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ITutorialService& tutorialService);
    void OnButtonClicked();

    ITutorialService* _tutorialService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;
    engine::Connections _connections;
};

}  // namespace game
