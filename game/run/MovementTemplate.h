#pragma once

#include <string>

namespace engine {
class Templates;
}

namespace game {

/// The mover: an invisible point the crowd runs after, so it carries nothing but its view.
struct MovementTemplate {
    static constexpr const char* kId = "Mover";

    /// Registers the template under `id` (the id MovementConfig.prefab names).
    static void Register(engine::Templates& templates, const std::string& id = kId);
};

}  // namespace game
