#pragma once

#include "engine/di/Binding.h"
#include "game/publisher/VornRemoteConfig.h"

namespace game {

/// Binds the shared flags record into the game scene's container as an instance; the start-up scene
/// holds the same record, taken from this installer.
using VornRemoteConfigInstaller = engine::RecordInstaller<VornRemoteConfig>;

}  // namespace game
