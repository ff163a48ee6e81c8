#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Transform;
class Tweens;
}  // namespace engine

namespace game {

/// One gun, a sniper's or a crowd member's. Every time it is shown it swings from its resting pose
/// into aim.
class SniperView : public engine::Component {
public:
    static constexpr float kAimSeconds = 0.5f;

    engine::Transform* transformCached = nullptr;
    engine::GameObject* gameObjectCached = nullptr;
    /// The muzzle: bullets leave from here along its forward axis. This transform when left empty.
    engine::Transform* bulletPosition = nullptr;
    /// The aimed local pose, Euler degrees.
    engine::Vec3 endRotation{0.0f, 0.0f, 0.0f};

    const engine::Quat& StartRotation() const { return _startRotation; }
    /// Handed by whoever makes the gun; without them it is shown already in its resting pose.
    void SetTweens(engine::Tweens& tweens) { _tweens = &tweens; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::TweenHandle _aim;
    engine::Tweens* _tweens = nullptr;
};

}  // namespace game
