#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// The snipers' guns and bullets, and where a sniper group stands beyond its gate row.
struct SniperConfig {
    /// Template id of one sniper group (an object carrying a SniperParentView); made twice.
    std::string prefab = "SniperGroup";
    /// Template id of one bullet (an object carrying a SniperBulletView).
    std::string sniperBulletPrefab = "SniperBullet";
    /// Bullets made for every gun; volleys cycle through them. [Limit: 1..64]
    int bulletsPerSniper = 2;
    /// Seconds between volleys. [Limit: >= 0]
    float bulletWait = 1.0f;
    /// Units per second; each bullet's speed is drawn from this range at every "STOP!".
    /// [Limit: bulletMinSpeed <= bulletMaxSpeed]
    float bulletMinSpeed = 5.0f;
    float bulletMaxSpeed = 7.0f;
    /// Seconds a bullet flies before it disappears. [Limit: >= 0]
    float bulletDuration = 1.5f;
    /// Seconds between two kill sweeps, drawn anew after each. [Limit: 0 < killMinRate <= killMaxRate]
    float killMinRate = 0.3f;
    float killMaxRate = 0.5f;
    /// From the gate row to the group: y and z are added for the player's group and subtracted for the
    /// rival's; x is ignored because both groups stand across the middle of the track.
    engine::Vec3 offset{0.0f, 0.0f, 5.0f};
    /// Ceiling of a gun's bullets: past it a typo would exhaust memory.
    static constexpr int kMaxBulletsPerGun = 64;

    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<SniperConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(SniperConfig, (),
                      (prefab, sniperBulletPrefab, bulletsPerSniper, bulletWait, bulletMinSpeed,
                       bulletMaxSpeed, bulletDuration, killMinRate, killMaxRate, offset))

}  // namespace game
