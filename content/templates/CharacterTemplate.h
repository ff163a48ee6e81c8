#pragma once

#include "engine/core/Math.h"

namespace engine {
class Assets;
class Templates;
class Time;
}  // namespace engine

namespace content {

/// The player's crowd member: a small capsule that walks the track, with a gun for the clash and bursts
/// for appearing and dying.
struct CharacterTemplate {
    static constexpr const char* kPlayerId = "PlayerCharacter";
    static constexpr const char* kPlayerMaterial = "PlayerCharacter";
    /// The crowd's colour: its members' bodies and its counter's plate.
    static constexpr engine::Color kColor{0.2f, 0.45f, 0.95f, 1.0f};

    /// Registers the member template and its material.
    /// Its members pose by `time`.
    static void Register(engine::Templates& templates, engine::Assets& assets, const engine::Time& time);
};

}  // namespace content
