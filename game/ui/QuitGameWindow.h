#pragma once

#include <vector>

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IPlayerControlService.h"

namespace game {

class Window;

/// The quit prompt: the back key (Escape) toggles it, unless one of the authored pop-ups is open.
/// While it is open it holds the clock, so a held finger does not run the crowd on under it; closing
/// it gives back its own hold and no one else's.
class QuitGameWindow final : public engine::Component, public engine::Injected<QuitGameWindow> {
public:
    /// The prompt's window; the one on this object when left empty.
    void SetWindow(Window* window) { _window = window; }
    /// While any of these is open the back key leaves the prompt alone.
    std::vector<engine::Ref<Window>> blockingPopUps;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IPlayerControlService& playerControlService, engine::Time& time);
    void OnPhysicalButtonPressed(engine::Key key);
    void CheckAndShowWindow();
    void Pause();
    void Resume();

    IPlayerControlService* _playerControlService = nullptr;
    engine::Time* _time = nullptr;
    engine::Ref<Window> _window;
    engine::Connections _connections;
};

}  // namespace game
