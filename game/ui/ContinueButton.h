#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class Button;
}

namespace game {

class Window;

/// Spawns the current stage from the result screen: the next one after a win, the same after a loss.
/// Taps in the first second after the screen opens are ignored, so a finger still on the glass from
/// the run does not skip the result.
class ContinueButton final : public engine::Component, public engine::Injected<ContinueButton> {
public:
    /// Scaled seconds a tap is refused after the window opens.
    static constexpr float kInteractiveDelay = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, const engine::Time& time);
    void OnWindowOpened();
    void OnButtonClicked();

    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;
    // Keeps falling below 0; a tap counts only at 0 or less.
    float _interactiveTimer = kInteractiveDelay;
    const engine::Time* _time = nullptr;
    engine::Connections _connections;
};

}  // namespace game
