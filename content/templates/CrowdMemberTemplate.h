#pragma once

#include <functional>
#include <string>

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

/// What both crowds' members share: a small low-poly person (chest, head, legs and arms that swing as
/// it runs) that walks the track, a gun for the clash and bursts for appearing and dying. Each crowd
/// gives its colours, its gait and its mark; a skin may add a hat.
struct CrowdMemberTemplate {
    /// The head's child, and the hat's under it, for whoever dresses members later.
    static constexpr const char* kHeadName = "Head";
    static constexpr const char* kHatName = "Hat";

    struct Spec {
        const char* id = "";
        const char* materialId = "";
        /// The crowd's colour: chest and arms; the legs take a darker shade of it.
        engine::Color color;
        /// A hat on every member's head when set: a mesh id ("cylinder", "cube", a registered mesh),
        /// its colour and its size in head units.
        std::string hatMeshId;
        engine::Color hatColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Vec3 hatScale{1.0f, 0.5f, 1.0f};
        /// The particle look of a member's death burst; the common sparks when empty.
        std::string burstLookId;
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
