#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Rocks an element about its forward axis, following game time so it pauses with the game.
class UIAnimationSwing final : public engine::Component {
public:
    /// Degrees either side of rest.
    float swingMagnitude = 15.0f;
    /// Radians per second of game time.
    float swingFrequency = 5.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Transform* _transformCached = nullptr;
};

}  // namespace game
