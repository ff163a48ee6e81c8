#pragma once

#include <string>

namespace engine {
class Assets;
class Templates;
}  // namespace engine

namespace game {

/// The look of one gate: a white frame round a translucent panel with its outlined number, a burst and
/// a floating copy of the number for passing it.
struct GateTemplate {
    static constexpr const char* kId = "Gate";
    static constexpr const char* kPositiveMaterial = "GatePositive";
    static constexpr const char* kNegativeMaterial = "GateNegative";
    static constexpr const char* kFrameMaterial = "GateFrame";

    /// Registers the template under `id` (the id GateConfig.prefab names).
    static void Register(engine::Templates& templates, const std::string& id = kId);
    /// Registers the two materials a GateConfig names on creation, blue and red.
    static void RegisterMaterials(engine::Assets& assets);
};

}  // namespace game
