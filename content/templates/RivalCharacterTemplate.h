#pragma once

namespace engine {
class Engine;
}

namespace content {

/// The rival crowd's member: built like the player's but in red, and marked as the rival's.
struct RivalCharacterTemplate {
    static constexpr const char* kId = "RivalCharacter";
    static constexpr const char* kMaterial = "RivalCharacter";

    /// Registers the member template and its material.
    static void Register(engine::Engine& engine);
};

}  // namespace content
