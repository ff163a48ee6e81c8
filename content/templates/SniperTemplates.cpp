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
using engine::Vec3;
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
// Each gun is held by a figure standing on a small wooden tower beside the track, at chest height.
constexpr float kGunY = 1.6f;
constexpr float kDeckY = 1.05f;
constexpr float kTowerHalf = 0.42f;
const Vec3 kBarrelScale{0.06f, 0.06f, 0.9f};
const Vec3 kStockScale{0.1f, 0.14f, 0.32f};
// Guns rest pointing at the sky and swing down towards the approaching crowd, which comes from -z.
const Vec3 kRestEuler{-60.0f, 180.0f, 0.0f};
const Vec3 kAimEuler{8.0f, 180.0f, 0.0f};
// A tracer: a bright core with a faint wider streak trailing behind it along its flight.
const Vec3 kTracerCore{0.05f, 0.05f, 0.9f};
const Vec3 kTracerTrail{0.14f, 0.14f, 1.5f};

engine::GameObject& Box(engine::GameObject& parent, const char* name, const Vec3& at, const Vec3& scale,
                        const char* mesh, std::shared_ptr<engine::Material> material) {
    engine::GameObject& box = parent.CreateChild(name);
    box.GetTransform().SetLocalPosition(at);
    box.GetTransform().SetLocalScale(scale);
    box.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    return box;
}

struct Looks {
    std::shared_ptr<engine::Material> gun, wood, cloth, skin;
};

void AddTower(engine::GameObject& root, float x, const Looks& m) {
    for (float dx : {-kTowerHalf, kTowerHalf})
        for (float dz : {-kTowerHalf, kTowerHalf})
            Box(root, "TowerLeg", {x + dx, kDeckY * 0.5f, dz}, {0.1f, kDeckY, 0.1f}, "cube", m.wood);
    Box(root, "Deck", {x, kDeckY, 0.0f}, {kTowerHalf * 2.4f, 0.1f, kTowerHalf * 2.4f}, "cube", m.wood);
    Box(root, "Rail", {x, kDeckY + 0.25f, -kTowerHalf * 1.2f}, {kTowerHalf * 2.4f, 0.06f, 0.06f}, "cube",
        m.wood);
    // The figure faces the crowd (−z): legs, body, head and a helmet in the sniper's drab.
    const float feet = kDeckY + 0.05f;
    for (float dx : {-0.07f, 0.07f})
        Box(root, "SniperLeg", {x + dx, feet + 0.15f, 0.0f}, {0.09f, 0.3f, 0.1f}, "cube", m.cloth);
    Box(root, "SniperBody", {x, feet + 0.5f, 0.0f}, {0.26f, 0.2f, 0.18f}, "capsule", m.cloth);
    Box(root, "SniperHead", {x, feet + 0.82f, 0.0f}, {0.2f, 0.2f, 0.2f}, "sphere", m.skin);
    Box(root, "SniperHelmet", {x, feet + 0.89f, 0.0f}, {0.24f, 0.1f, 0.24f}, "sphere", m.cloth);
}
}  // namespace

void SniperTemplates::Register(engine::Templates& templates, engine::Assets& assets) {
    auto gunMaterial =
        std::make_shared<engine::Material>(kGunMaterial, engine::Color{0.15f, 0.15f, 0.18f, 1.0f});
    // Brighter than white, so the tracers glow under the world's light from any side.
    auto bulletMaterial =
        std::make_shared<engine::Material>(kBulletMaterial, engine::Color{1.8f, 1.7f, 1.0f, 1.0f});
    auto trailMaterial =
        std::make_shared<engine::Material>("SniperTracer", engine::Color{1.8f, 1.3f, 0.5f, 0.35f});
    assets.Register(kGunMaterial, gunMaterial);
    assets.Register(kBulletMaterial, bulletMaterial);
    auto zoneMaterial =
        std::make_shared<engine::Material>(kZoneMaterial, engine::Color{0.95f, 0.1f, 0.1f, 0.35f});
    assets.Register(kZoneMaterial, zoneMaterial);
    assets.Register(kLightMaterial, std::make_shared<engine::Material>(
                                        kLightMaterial, engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    Looks looks;
    looks.gun = gunMaterial;
    looks.wood = std::make_shared<engine::Material>("SniperTower", engine::Color{0.5f, 0.34f, 0.2f, 1.0f});
    looks.cloth = std::make_shared<engine::Material>("SniperCloth", engine::Color{0.25f, 0.3f, 0.2f, 1.0f});
    looks.skin = std::make_shared<engine::Material>("SniperSkin", engine::Color{0.85f, 0.66f, 0.5f, 1.0f});

    templates.Register(kGroupId, [looks, zoneMaterial](engine::GameObject& root) {
        auto& zone = root.AddComponent<engine::BoxCollider>();
        zone.SetCenter(kZoneCenter);
        zone.SetSize(kZoneSize);
        engine::GameObject& marker = root.CreateChild("ZoneMarker");
        marker.GetTransform().SetLocalPosition(kMarkerCenter);
        marker.GetTransform().SetLocalScale(kMarkerScale);
        marker.AddComponent<engine::MeshRenderer>("cube", zoneMaterial);
        for (float x : {-kGunX, kGunX}) {
            AddTower(root, x, looks);
            engine::GameObject& gun = root.CreateChild("Gun");
            gun.GetTransform().SetLocalPosition({x, kGunY, 0.0f});
            gun.GetTransform().SetLocalEulerAngles(kRestEuler);
            Box(gun, "Barrel", {0.0f, 0.0f, kBarrelScale.z * 0.5f}, kBarrelScale, "cube", looks.gun);
            Box(gun, "Stock", {0.0f, -0.03f, -0.05f}, kStockScale, "cube", looks.gun);
            Box(gun, "Scope", {0.0f, 0.07f, 0.3f}, {0.05f, 0.05f, 0.22f}, "cylinder", looks.gun)
                .GetTransform()
                .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            engine::GameObject& muzzle = gun.CreateChild("Muzzle");
            muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, kBarrelScale.z});
            // The rest pose is taken when the gun is made, so it is set before the component.
            auto& sniper = gun.AddComponent<game::SniperView>();
            sniper.bulletPosition = &muzzle.GetTransform();
            sniper.endRotation = kAimEuler;
        }
        root.AddComponent<game::SniperParentView>();
    });

    templates.Register(kBulletId, [bulletMaterial, trailMaterial](engine::GameObject& root) {
        // Bullets fly along their forward axis, so the streak trails behind the bright head.
        Box(root, "Body", {0.0f, 0.0f, -kTracerCore.z * 0.5f}, kTracerCore, "cube", bulletMaterial);
        Box(root, "Trail", {0.0f, 0.0f, -kTracerTrail.z * 0.5f}, kTracerTrail, "cube", trailMaterial);
        root.AddComponent<game::SniperBulletView>();
    });
}

}  // namespace content
