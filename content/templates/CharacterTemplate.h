#pragma once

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

    /// Registers the member template and its material.
    /// Its members pose by `time`.
    static void Register(engine::Templates& templates, engine::Assets& assets, const engine::Time& time);
};

}  // namespace content
