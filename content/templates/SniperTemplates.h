#pragma once

namespace engine {
class Assets;
class Templates;
}  // namespace engine

namespace content {

/// The sniper group with its zone and two guns, one bullet, and the traffic light's material.
struct SniperTemplates {
    static constexpr const char* kGroupId = "SniperGroup";
    static constexpr const char* kBulletId = "SniperBullet";
    static constexpr const char* kGunMaterial = "SniperGun";
    static constexpr const char* kBulletMaterial = "SniperBullet";
    static constexpr const char* kLightMaterial = "TrafficLight";
    static constexpr const char* kZoneMaterial = "SniperZone";

    static void Register(engine::Templates& templates, engine::Assets& assets);
};

}  // namespace content
