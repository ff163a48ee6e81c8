#include "content/templates/RivalCharacterTemplate.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/redlight/SniperView.h"
#include "game/run/CharacterView.h"
#include "game/run/EnemyView.h"

namespace content {

namespace {
// The same size and gait as the player's members, so a fair clash looks fair.
const engine::Vec3 kBodyScale{0.16f, 0.3f, 0.16f};
const engine::Vec3 kGunScale{0.04f, 0.04f, 0.14f};
constexpr float kAgentRadius = 0.05f;
// A little slower than the player's members: the rival only has to keep its formation, not catch up.
constexpr float kAgentSpeed = 8.0f;
constexpr float kAgentAcceleration = 40.0f;
constexpr float kSeparationWeight = 0.5f;
constexpr float kCollisionQueryRange = 0.25f;
constexpr float kShowSeconds = 0.4f;
constexpr float kKillSeconds = 0.6f;
}  // namespace

void RivalCharacterTemplate::Register(engine::Engine& engine) {
    auto material = std::make_shared<engine::Material>(kMaterial, engine::Color{0.9f, 0.25f, 0.2f, 1.0f});
    engine.GetAssets().Register(kMaterial, material);

    engine.GetTemplates().Register(kId, [material](engine::GameObject& root) {
        engine::GameObject& body = root.CreateChild("Body");
        body.GetTransform().SetLocalScale(kBodyScale);
        body.GetTransform().SetLocalPosition({0.0f, kBodyScale.y * 0.5f, 0.0f});
        body.AddComponent<engine::MeshRenderer>("capsule", material);
        body.AddComponent<engine::Animator>();

        // Hidden until the clash draws it.
        engine::GameObject& gun = root.CreateChild("Gun");
        gun.GetTransform().SetLocalScale(kGunScale);
        gun.GetTransform().SetLocalPosition({0.06f, 0.18f, 0.08f});
        gun.AddComponent<engine::MeshRenderer>("cube", material);
        auto& sniper = gun.AddComponent<game::SniperView>();
        gun.SetActive(false);

        auto& showEffect = root.CreateChild("ShowEffect").AddComponent<engine::ParticleEffect>();
        showEffect.SetDuration(kShowSeconds);
        auto& killEffect = root.CreateChild("KillEffect").AddComponent<engine::ParticleEffect>();
        killEffect.SetDuration(kKillSeconds);

        auto& agent = root.AddComponent<engine::NavAgent>();
        engine::NavAgentParams params = agent.Params();
        params.radius = kAgentRadius;
        params.height = kBodyScale.y;
        params.speed = kAgentSpeed;
        params.acceleration = kAgentAcceleration;
        params.separationWeight = kSeparationWeight;
        params.collisionQueryRange = kCollisionQueryRange;
        agent.SetParams(params);
        agent.SetStoppingDistance(0.0f);

        auto& character = root.AddComponent<game::CharacterView>();
        character.gunCached = &sniper;
        character.showEffect = &showEffect;
        character.killEffect = &killEffect;
        root.AddComponent<game::EnemyView>().characterCached = &character;
    });
}

}  // namespace content
