#include "content/templates/SniperTemplates.h"

#include <memory>

#include "engine/render/Assets.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/redlight/SniperBulletView.h"
#include "game/redlight/SniperParentView.h"
#include "game/shared/SniperView.h"

namespace content {

namespace {
// The zone spans the whole walkable width (the ground is 8 wide), so a crowd cannot slip past at a side.
// It begins at the group, which stands SniperConfig.offset beyond the row that set off the warning, and
// reaches far enough ahead that a crowd still running at "STOP!" stays inside it until "GO!".
constexpr float kZoneDepth = 27.0f;
const engine::Vec3 kZoneCenter{0.0f, 1.0f, kZoneDepth * 0.5f};
const engine::Vec3 kZoneSize{8.0f, 4.0f, kZoneDepth};
// The zone's footprint on the ground, just above it, shown from the warning on.
const engine::Vec3 kMarkerCenter{0.0f, 0.03f, kZoneDepth * 0.5f};
const engine::Vec3 kMarkerScale{8.0f, 0.02f, kZoneDepth};
constexpr float kGunX = 3.2f;
const engine::Vec3 kPostScale{0.15f, 1.6f, 0.15f};
const engine::Vec3 kGunScale{0.12f, 0.12f, 0.6f};
// Guns rest pointing at the sky and swing down towards the approaching crowd, which comes from -z.
const engine::Vec3 kRestEuler{-60.0f, 180.0f, 0.0f};
const engine::Vec3 kAimEuler{8.0f, 180.0f, 0.0f};
const engine::Vec3 kBulletScale{0.06f, 0.06f, 0.25f};
}  // namespace

void SniperTemplates::Register(engine::Templates& templates, engine::Assets& assets) {
    auto gunMaterial =
        std::make_shared<engine::Material>(kGunMaterial, engine::Color{0.15f, 0.15f, 0.18f, 1.0f});
    auto bulletMaterial =
        std::make_shared<engine::Material>(kBulletMaterial, engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
    assets.Register(kGunMaterial, gunMaterial);
    assets.Register(kBulletMaterial, bulletMaterial);
    auto zoneMaterial =
        std::make_shared<engine::Material>(kZoneMaterial, engine::Color{0.95f, 0.1f, 0.1f, 0.35f});
    assets.Register(kZoneMaterial, zoneMaterial);
    assets.Register(kLightMaterial, std::make_shared<engine::Material>(
                                        kLightMaterial, engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));

    templates.Register(kGroupId, [gunMaterial, zoneMaterial](engine::GameObject& root) {
        auto& zone = root.AddComponent<engine::BoxCollider>();
        zone.SetCenter(kZoneCenter);
        zone.SetSize(kZoneSize);
        engine::GameObject& marker = root.CreateChild("ZoneMarker");
        marker.GetTransform().SetLocalPosition(kMarkerCenter);
        marker.GetTransform().SetLocalScale(kMarkerScale);
        marker.AddComponent<engine::MeshRenderer>("cube", zoneMaterial);
        for (float x : {-kGunX, kGunX}) {
            engine::GameObject& post = root.CreateChild("Post");
            post.GetTransform().SetLocalPosition({x, kPostScale.y * 0.5f, 0.0f});
            post.GetTransform().SetLocalScale(kPostScale);
            post.AddComponent<engine::MeshRenderer>("cube", gunMaterial);

            engine::GameObject& gun = root.CreateChild("Gun");
            gun.GetTransform().SetLocalPosition({x, kPostScale.y, 0.0f});
            gun.GetTransform().SetLocalEulerAngles(kRestEuler);
            engine::GameObject& barrel = gun.CreateChild("Barrel");
            barrel.GetTransform().SetLocalScale(kGunScale);
            barrel.GetTransform().SetLocalPosition({0.0f, 0.0f, kGunScale.z * 0.5f});
            barrel.AddComponent<engine::MeshRenderer>("cube", gunMaterial);
            engine::GameObject& muzzle = gun.CreateChild("Muzzle");
            muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, kGunScale.z});
            // The rest pose is taken when the gun is made, so it is set before the component.
            auto& sniper = gun.AddComponent<game::SniperView>();
            sniper.bulletPosition = &muzzle.GetTransform();
            sniper.endRotation = kAimEuler;
        }
        root.AddComponent<game::SniperParentView>();
    });

    templates.Register(kBulletId, [bulletMaterial](engine::GameObject& root) {
        engine::GameObject& body = root.CreateChild("Body");
        body.GetTransform().SetLocalScale(kBulletScale);
        body.AddComponent<engine::MeshRenderer>("cube", bulletMaterial);
        root.AddComponent<game::SniperBulletView>();
    });
}

}  // namespace content
