#pragma once

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Time;
class Tweens;
class GameObject;
class NavAgent;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace game {

class CrowdMap;
class SniperView;

/// One crowd member: walks on the navigation mesh, eases its animation blend towards the value it is
/// given, and carries a gun for the clash. Pooled members are switched off; dead ones stay shown.
/// References left empty by the template are filled from this object and its children.
class CharacterView : public engine::Component {
public:
    /// The member's gun; the snipers and the clash fire it, and it is put away when the member dies.
    SniperView* gunCached = nullptr;
    engine::Transform* transformCached = nullptr;
    /// Shown or pooled by switching this object.
    engine::GameObject* gameObjectCached = nullptr;
    engine::NavAgent* agentCached = nullptr;
    /// Played when the member appears through a gate.
    engine::ParticleEffect* showEffect = nullptr;
    /// Played when the member dies.
    engine::ParticleEffect* killEffect = nullptr;

    /// Seconds a killed member takes to fall flat: its figure's fall, and how long the crowd's counter
    /// still counts a member shot down.
    static constexpr float kFallSeconds = 0.25f;

    /// The animator parameter every member blends its animations by.
    static constexpr engine::PropertyId BlendAnimatorId() { return engine::PropertyId::Of("Blend"); }

    /// Called once when the pool is made: remembers the agent's stopping distance and puts the agent
    /// back on the ground where the member stands. The blend speed is kept by reference, so a live edit
    /// of the crowd's record reaches every member. The blend eases by `time`; the gun aims by `tweens`.
    void Initialize(const float& blendSpeed, const engine::Time& time, engine::Tweens& tweens);
    /// Walks there when the agent is switched on and on the mesh; otherwise nothing happens.
    void SetDestination(const engine::Vec3& target);
    /// The blend value the animator eases towards (0 idle, 1 running, 2 shooting, 3 dancing, 4 dying).
    void SetAnimation(float animationId);

    float BlendTarget() const { return _blendValue; }
    engine::Animator* AnimatorCached() const { return animatorCached; }
    /// Switched on: living or dead. Inline: every tick asks it of every member of both pools.
    bool IsShown() const { return GetGameObject().ActiveSelf(); }
    /// Killed; still shown (it plays its dying animation) but no longer counted.
    bool IsDead() const { return _isDead; }
    /// Shown and not dead: counted in its crowd.
    bool IsLiving() const { return IsShown() && !_isDead; }

protected:
    void Awake() override;
    void Update() override;

private:
    // A member lives and dies only through its crowd, which keeps the crowd's living count.
    friend class CrowdMap;

    void Die();
    void Revive() { _isDead = false; }
    void CacheReferences();

    engine::Animator* animatorCached = nullptr;
    float _startStoppingDistance = 0.0f;
    float _blendValue = 0.0f;
    const float* _blendSpeed = nullptr;
    bool _isDead = false;
    const engine::Time* _time = nullptr;
};

}  // namespace game
