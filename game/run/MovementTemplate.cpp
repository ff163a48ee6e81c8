/*
 * Registers a builder that adds a MovementView to the root, so each object it builds carries one.
 */
#include "game/run/MovementTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/run/MovementView.h"

namespace game {

void MovementTemplate::Register(engine::Templates& templates, const std::string& id) {
    templates.Register(id, [](engine::GameObject& root) { root.AddComponent<MovementView>(); });
}

}  // namespace game
