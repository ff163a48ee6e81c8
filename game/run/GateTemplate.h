#pragma once

#include <string>

namespace engine {
class Assets;
class Templates;
}  // namespace engine

namespace game {

/// The look of one gate: a translucent panel, its number floating above it and a burst for passing it.
struct GateTemplate {
    static constexpr const char* kId = "Gate";
    static constexpr const char* kPositiveMaterial = "GatePositive";
    static constexpr const char* kNegativeMaterial = "GateNegative";

    /// Registers the template under `id` (the id GateConfig.prefab names).
    static void Register(engine::Templates& templates, const std::string& id = kId);
    /// Registers the two materials a GateConfig names on creation, green and red.
    static void RegisterMaterials(engine::Assets& assets);
};

}  // namespace game
