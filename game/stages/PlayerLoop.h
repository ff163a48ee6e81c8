/*
 * Carries three separate events, one per engine callback, from the component that raises them to
 * the services that subscribe through IPlayerLoop.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/interfaces/IPlayerLoop.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

class PlayerLoopController;

/// Turns the engine's frame callbacks into the tick events services subscribe to.
class PlayerLoop final : public IPlayerLoop {
public:
    engine::Subscribable<>& OnUpdateTick() override { return _onUpdateTick; }
    engine::Subscribable<>& OnLateTick() override { return _onLateTick; }
    engine::Subscribable<>& OnFixedTick() override { return _onFixedTick; }

private:
    friend class engine::ContainerAccess;
    // Lets the component reach the private dispatch methods, which stay out of the subscribers'
    // public interface.
    friend class PlayerLoopController;

    // No tick is raised before this runs, since it creates the component that calls the
    // dispatchers.
    void Construct(engine::Scene& scene, engine::SceneManager& scenes);

    void DispatchUpdateTick() { _onUpdateTick.Raise(); }
    void DispatchLateTick() { _onLateTick.Raise(); }
    void DispatchFixedTick() { _onFixedTick.Raise(); }

    engine::Event<> _onUpdateTick;
    engine::Event<> _onLateTick;
    engine::Event<> _onFixedTick;
};

}  // namespace game
