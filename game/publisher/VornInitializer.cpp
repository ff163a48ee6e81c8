/*
 * Calls the publisher kit's setup from Awake, before this component's Start.
 */
#include "game/publisher/VornInitializer.h"

#include "engine/publisher/MoxCore.h"

namespace game {

void VornInitializer::Awake() {
    engine::MoxCore::Setup();
}

}  // namespace game
