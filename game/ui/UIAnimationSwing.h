#pragma once

#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"

namespace game {

/// Rocks an element about its forward axis, following game time so it pauses with the game.
class UIAnimationSwing final : public engine::Component, public engine::Injected<UIAnimationSwing> {
public:
    /// Degrees either side of rest.
    float swingMagnitude = 15.0f;
    /// Radians per second of game time.
    float swingFrequency = 5.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const engine::Time& time);
    engine::Transform* _transformCached = nullptr;
    const engine::Time* _time = nullptr;
};

}  // namespace game
