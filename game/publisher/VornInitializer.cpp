/*
 * Calls the kit's static setup from Awake and keeps no state.
 */
#include "game/publisher/VornInitializer.h"

#include "publisherkit/MoxCore.h"

namespace game {

void VornInitializer::Awake() {
    publisherkit::MoxCore::Setup();
}

}  // namespace game
