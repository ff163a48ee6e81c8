#pragma once

#include "engine/core/Math.h"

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
    /// The crowd's colour: its members' bodies and its counter's plate.
    static constexpr engine::Color kColor{0.9f, 0.25f, 0.2f, 1.0f};

    /// Registers the member template and its material.
    /// Its members pose by `time`.
    static void Register(engine::Templates& templates, engine::Assets& assets, const engine::Time& time);
};

}  // namespace content
