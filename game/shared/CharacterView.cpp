/*
 * Drives one member's agent, animator, gun and death effect. References are looked up in Awake and
 * again in Initialize, which must run before Update has any effect, because it supplies the clock
 * and the blend speed. SetAnimation only stores a target, and Update moves the animator's blend
 * parameter towards it frame by frame.
 */
#include "game/shared/CharacterView.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/SniperView.h"

namespace game {

void CharacterView::Awake() {
    CacheReferences();
}

void CharacterView::CacheReferences() {
    if (transformCached == nullptr)
        transformCached = &GetTransform();
    if (gameObjectCached == nullptr)
        gameObjectCached = &GetGameObject();
    // A template may add the agent and the animator after this component, so look again until found.
    if (agentCached == nullptr)
        agentCached = GetComponent<engine::NavAgent>();
    if (animatorCached == nullptr)
        animatorCached = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

void CharacterView::Initialize(const float& blendSpeed, const engine::Time& time, engine::Tweens& tweens) {
    CacheReferences();
    // Only addresses are kept here, so the speed and the clock must outlive the member's updates.
    _blendSpeed = &blendSpeed;
    _time = &time;
    if (gunCached != nullptr)
        gunCached->SetTweens(tweens);
    if (agentCached != nullptr) {
        // Die restores this distance, so it has to be read before play changes it.
        _startStoppingDistance = agentCached->StoppingDistance();
        // Off and on again puts the agent onto the ground where the pool placed the member.
        agentCached->SetEnabled(false);
        agentCached->SetEnabled(true);
    }
}

void CharacterView::SetDestination(const engine::Vec3& target) {
    if (agentCached == nullptr || !agentCached->IsActiveAndEnabled() || !agentCached->IsOnNavMesh())
        return;
    agentCached->SetDestination(target);
}

void CharacterView::Die() {
    // The object stays active, so Update keeps easing the blend after death.
    _isDead = true;
    if (agentCached != nullptr)
        agentCached->SetStoppingDistance(_startStoppingDistance);
    if (gunCached != nullptr)
        gunCached->GetGameObject().SetActive(false);
    if (killEffect != nullptr)
        killEffect->Play(true);
}

void CharacterView::SetAnimation(float animationId) {
    _blendValue = animationId;
}

void CharacterView::Update() {
    if (animatorCached == nullptr || _blendSpeed == nullptr || _time == nullptr)
        return;
    // With a speed of 10 and a frame of 0.02 s, t is 0.2: a blend going from 0 to 1 reaches 0.2,
    // then 0.36. The clamp keeps a long frame from overshooting the target.
    const float t = engine::math::Clamp01(_time->DeltaTime() * *_blendSpeed);
    const float current = animatorCached->GetFloat(BlendAnimatorId());
    animatorCached->SetFloat(BlendAnimatorId(), current + (_blendValue - current) * t);
}

}  // namespace game
