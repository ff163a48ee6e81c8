#pragma once

#include "engine/scene/Component.h"

namespace game {

class PlayerLoop;

/// The one component whose frame callbacks drive every service's tick.
class PlayerLoopController final : public engine::Component {
public:
    void Initialize(PlayerLoop& playerLoop) { _playerLoop = &playerLoop; }

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    PlayerLoop* _playerLoop = nullptr;
};

}  // namespace game
