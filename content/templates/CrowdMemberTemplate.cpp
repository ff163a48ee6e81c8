#include "content/templates/CrowdMemberTemplate.h"

#include <memory>
#include <string>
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
using engine::Vec3;
// A hundred members fill a disc about one unit across, so each is a little under a tenth of a unit wide
// and about 0.6 tall. Both crowds are the same size, so a fair clash looks fair.
constexpr float kLegLength = 0.2f;
// The torso is a capsule (two units tall, one across) squashed into a chest.
const Vec3 kBodyScale{0.15f, 0.13f, 0.11f};
const Vec3 kLegScale{0.06f, kLegLength, 0.07f};
constexpr float kHipX = 0.04f;
const Vec3 kArmScale{0.045f, 0.17f, 0.05f};
constexpr float kShoulderX = 0.1f;
constexpr float kShoulderY = kLegLength + 0.22f;
const Vec3 kGunScale{0.04f, 0.04f, 0.14f};
// A round head reads as a person even a few pixels tall.
const Vec3 kHeadScale{0.15f, 0.15f, 0.15f};
// Legs in a darker shade of the crowd's colour, so the stride shows against the body.
constexpr float kLegShade = 0.55f;
const engine::Color kSkin{0.96f, 0.8f, 0.66f, 1.0f};
constexpr const char* kSkinMaterial = "CharacterSkin";
constexpr float kAgentRadius = 0.05f;
constexpr float kAgentHeight = 0.3f;
// Neighbours in the formation stand about two radii apart: a wide or strong push would spread it out.
constexpr float kSeparationWeight = 0.5f;
constexpr float kCollisionQueryRange = 0.25f;
constexpr float kShowSeconds = 0.4f;
constexpr float kKillSeconds = 0.6f;

std::shared_ptr<engine::Material> Shared(engine::Assets& assets, const std::string& id, engine::Color color) {
    if (!assets.Has<engine::Material>(id))
        assets.Register(id, std::make_shared<engine::Material>(id, color));
    return assets.Find<engine::Material>(id);
}

/// A limb hung from its pivot (hip or shoulder), so turning the pivot swings it.
void AddLimb(engine::GameObject& root, const char* name, const Vec3& pivot, const Vec3& scale,
             std::shared_ptr<engine::Material> material) {
    engine::GameObject& limb = root.CreateChild(name);
    limb.GetTransform().SetLocalPosition(pivot);
    engine::GameObject& mesh = limb.CreateChild("Mesh");
    mesh.GetTransform().SetLocalPosition({0.0f, -scale.y * 0.5f, 0.0f});
    mesh.GetTransform().SetLocalScale(scale);
    mesh.AddComponent<engine::MeshRenderer>("cube", std::move(material));
}
}  // namespace

void CrowdMemberTemplate::Register(engine::Templates& templates, engine::Assets& assets,
                                   const engine::Time& time, Spec spec) {
    auto material = std::make_shared<engine::Material>(spec.materialId, spec.color);
    assets.Register(spec.materialId, material);
    const engine::Color c = spec.color;
    auto legs = Shared(assets, std::string(spec.materialId) + "Legs",
                       {c.r * kLegShade, c.g * kLegShade, c.b * kLegShade, 1.0f});
    // Both crowds share one skin, so every head of the run is drawn in one batch.
    auto skin = Shared(assets, kSkinMaterial, kSkin);
    std::shared_ptr<engine::Material> hat;
    if (!spec.hatMeshId.empty())
        hat = Shared(assets, std::string(spec.materialId) + "Hat", spec.hatColor);

    templates.Register(
        spec.id, [material, legs, skin, hat, time = &time, spec = std::move(spec)](engine::GameObject& root) {
            engine::GameObject& body = root.CreateChild("Body");
            body.GetTransform().SetLocalScale(kBodyScale);
            body.GetTransform().SetLocalPosition({0.0f, kLegLength + kBodyScale.y, 0.0f});
            body.AddComponent<engine::MeshRenderer>("capsule", material);
            body.AddComponent<engine::Animator>();
            AddLimb(root, "LegLeft", {-kHipX, kLegLength, 0.0f}, kLegScale, legs);
            AddLimb(root, "LegRight", {kHipX, kLegLength, 0.0f}, kLegScale, legs);
            AddLimb(root, "ArmLeft", {-kShoulderX, kShoulderY, 0.0f}, kArmScale, material);
            AddLimb(root, "ArmRight", {kShoulderX, kShoulderY, 0.0f}, kArmScale, material);

            engine::GameObject& head = root.CreateChild(kHeadName);
            head.GetTransform().SetLocalScale(kHeadScale);
            // The capsule is two units tall, so the chest reaches twice its scale above the hips.
            head.GetTransform().SetLocalPosition(
                {0.0f, kLegLength + kBodyScale.y * 2.0f + kHeadScale.y * 0.4f, 0.0f});
            head.AddComponent<engine::MeshRenderer>("sphere", skin);
            if (hat) {
                // Rides on the head, so it follows every pose; sized in head units.
                engine::GameObject& cap = head.CreateChild(kHatName);
                cap.GetTransform().SetLocalPosition({0.0f, 0.45f, 0.0f});
                cap.GetTransform().SetLocalScale(spec.hatScale);
                cap.AddComponent<engine::MeshRenderer>(spec.hatMeshId, hat);
            }

            // Guns stay hidden until the clash draws them.
            engine::GameObject& gun = root.CreateChild("Gun");
            gun.GetTransform().SetLocalScale(kGunScale);
            gun.GetTransform().SetLocalPosition({0.06f, 0.18f, 0.08f});
            gun.AddComponent<engine::MeshRenderer>("cube", legs);
            auto& sniper = gun.AddComponent<game::SniperView>();
            gun.SetActive(false);

            auto& showEffect = root.CreateChild("ShowEffect").AddComponent<engine::ParticleEffect>();
            showEffect.SetDuration(kShowSeconds);
            showEffect.SetLookId(LookAssets::kSparks);
            auto& killEffect = root.CreateChild("KillEffect").AddComponent<engine::ParticleEffect>();
            killEffect.SetDuration(kKillSeconds);
            killEffect.SetLookId(spec.burstLookId.empty() ? LookAssets::kSparks : spec.burstLookId);

            auto& agent = root.AddComponent<engine::NavAgent>();
            engine::NavAgentParams params = agent.Params();
            params.radius = kAgentRadius;
            params.height = kAgentHeight;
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
