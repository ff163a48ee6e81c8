#include "content/templates/CrowdMemberTemplate.h"

#include <memory>
#include <utility>

#include "content/looks/LookAssets.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/presentation/CharacterPoseView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/SniperView.h"

namespace content {

namespace {
// A hundred members fill a disc about one unit across, so each is a little under a tenth of a unit wide.
// Both crowds are the same size, so a fair clash looks fair.
const engine::Vec3 kBodyScale{0.16f, 0.3f, 0.16f};
const engine::Vec3 kGunScale{0.04f, 0.04f, 0.14f};
// A head on the body reads as a person even a few pixels tall; a cube costs the software renderer
// a fraction of a sphere.
const engine::Vec3 kHeadScale{0.13f, 0.13f, 0.13f};
const engine::Color kSkin{0.96f, 0.8f, 0.66f, 1.0f};
constexpr const char* kSkinMaterial = "CharacterSkin";
constexpr float kAgentRadius = 0.05f;
// Neighbours in the formation stand about two radii apart: a wide or strong push would spread it out.
constexpr float kSeparationWeight = 0.5f;
constexpr float kCollisionQueryRange = 0.25f;
constexpr float kShowSeconds = 0.4f;
constexpr float kKillSeconds = 0.6f;
}  // namespace

void CrowdMemberTemplate::Register(engine::Templates& templates, engine::Assets& assets,
                                   const engine::Time& time, Spec spec) {
    auto material = std::make_shared<engine::Material>(spec.materialId, spec.color);
    assets.Register(spec.materialId, material);

    // Both crowds share one skin, so every head of the run is drawn in one batch.
    if (!assets.Has<engine::Material>(kSkinMaterial))
        assets.Register(kSkinMaterial, std::make_shared<engine::Material>(kSkinMaterial, kSkin));
    auto skin = assets.Find<engine::Material>(kSkinMaterial);

    templates.Register(
        spec.id, [material, skin, time = &time, spec = std::move(spec)](engine::GameObject& root) {
            engine::GameObject& body = root.CreateChild("Body");
            body.GetTransform().SetLocalScale(kBodyScale);
            body.GetTransform().SetLocalPosition({0.0f, kBodyScale.y * 0.5f, 0.0f});
            body.AddComponent<engine::MeshRenderer>("capsule", material);
            body.AddComponent<engine::Animator>();
            engine::GameObject& head = root.CreateChild("Head");
            head.GetTransform().SetLocalScale(kHeadScale);
            // The capsule is two units tall, so the body reaches 1.5 of its scale above the ground.
            head.GetTransform().SetLocalPosition({0.0f, kBodyScale.y * 1.5f + kHeadScale.y * 0.3f, 0.0f});
            head.AddComponent<engine::MeshRenderer>("cube", skin);

            // Guns stay hidden until the clash draws them.
            engine::GameObject& gun = root.CreateChild("Gun");
            gun.GetTransform().SetLocalScale(kGunScale);
            gun.GetTransform().SetLocalPosition({0.06f, 0.18f, 0.08f});
            gun.AddComponent<engine::MeshRenderer>("cube", material);
            auto& sniper = gun.AddComponent<game::SniperView>();
            gun.SetActive(false);

            auto& showEffect = root.CreateChild("ShowEffect").AddComponent<engine::ParticleEffect>();
            showEffect.SetDuration(kShowSeconds);
            showEffect.SetLookId(LookAssets::kSparks);
            auto& killEffect = root.CreateChild("KillEffect").AddComponent<engine::ParticleEffect>();
            killEffect.SetDuration(kKillSeconds);
            killEffect.SetLookId(LookAssets::kSparks);

            auto& agent = root.AddComponent<engine::NavAgent>();
            engine::NavAgentParams params = agent.Params();
            params.radius = kAgentRadius;
            params.height = kBodyScale.y;
            params.speed = spec.agentSpeed;
            params.acceleration = spec.agentAcceleration;
            params.separationWeight = kSeparationWeight;
            params.collisionQueryRange = kCollisionQueryRange;
            agent.SetParams(params);
            agent.SetStoppingDistance(0.0f);

            auto& character = root.AddComponent<game::CharacterView>();
            character.gunCached = &sniper;
            character.showEffect = &showEffect;
            character.killEffect = &killEffect;
            root.AddComponent<game::CharacterPoseView>().SetClock(*time);
            if (spec.mark)
                spec.mark(root, character);
        });
}

}  // namespace content
