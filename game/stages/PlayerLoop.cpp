/*
 * Creates one scene object whose component passes each engine frame callback on to the matching
 * event of the loop.
 */
#include "game/stages/PlayerLoop.h"

#include "engine/scene/SceneManager.h"
#include "game/stages/PlayerLoopController.h"

namespace game {

void PlayerLoop::Construct(engine::Scene& scene, engine::SceneManager& scenes) {
    // Lives in the game scene, as long as it does.
    auto& object = scenes.CreateGameObject(scene, "PlayerLoop");
    object.AddComponent<PlayerLoopController>().Initialize(*this);
}

void PlayerLoopController::Update() {
    // The component exists before Initialize hands it the loop, so a callback without one does
    // nothing.
    if (_playerLoop)
        _playerLoop->DispatchUpdateTick();
}

void PlayerLoopController::LateUpdate() {
    if (_playerLoop)
        _playerLoop->DispatchLateTick();
}

void PlayerLoopController::FixedUpdate() {
    if (_playerLoop)
        _playerLoop->DispatchFixedTick();
}

}  // namespace game
