#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Assets;
class GameObject;
class Templates;
class Time;
}  // namespace engine

namespace game {
class CharacterView;
}

namespace content {

/// What both crowds' members share: a small capsule with a head that walks the track, a gun for the
/// clash and bursts for appearing and dying. Each crowd gives its colour, its gait and its mark.
struct CrowdMemberTemplate {
    struct Spec {
        const char* id = "";
        const char* materialId = "";
        engine::Color color;
        float agentSpeed = 0.0f;
        float agentAcceleration = 0.0f;
        /// Adds what tells this crowd's members from the other's.
        std::function<void(engine::GameObject& root, game::CharacterView& character)> mark;
    };

    /// Registers the member template, its material and the skin both crowds share. Every member poses
    /// by `time`.
    static void Register(engine::Templates& templates, engine::Assets& assets, const engine::Time& time,
                         Spec spec);
};

}  // namespace content
