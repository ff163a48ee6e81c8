#pragma once

namespace engine {
class Assets;
class Templates;
class Time;
}  // namespace engine

namespace content {

/// The rival crowd's member: built like the player's but in red, and marked as the rival's.
struct RivalCharacterTemplate {
    static constexpr const char* kId = "RivalCharacter";
    static constexpr const char* kMaterial = "RivalCharacter";

    /// Registers the member template and its material.
    /// Its members pose by `time`.
    static void Register(engine::Templates& templates, engine::Assets& assets, const engine::Time& time);
};

}  // namespace content
