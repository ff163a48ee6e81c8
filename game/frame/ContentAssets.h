#pragma once

#include <string>

#include "engine/data/AssetCheck.h"
#include "game/shared/AssetKinds.h"

namespace engine {
class Engine;
}

namespace game {

/// Answers for the templates, materials and scenes registered with `engine` (content registers them
/// before the records are read), for key names and for the pictures of `contentDir` (with no folder,
/// every plain picture name passes). Holds `engine`, so it must not outlive it.
engine::AssetLookup ContentAssets(engine::Engine& engine, std::string contentDir = {});

}  // namespace game
