#pragma once

namespace engine {
class Engine;
}

namespace content {

/// The player's crowd member: a small capsule that walks the track, with a gun for the clash and bursts
/// for appearing and dying.
struct CharacterTemplate {
    static constexpr const char* kPlayerId = "PlayerCharacter";
    static constexpr const char* kPlayerMaterial = "PlayerCharacter";

    /// Registers the member template and its material.
    static void Register(engine::Engine& engine);
};

}  // namespace content
