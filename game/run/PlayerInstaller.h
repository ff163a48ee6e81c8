#pragma once

#include "engine/di/Installer.h"
#include "game/run/PlayerConfig.h"

namespace game {

/// Binds the authored PlayerConfig and the one PlayerService, created with the game scene.
class PlayerInstaller : public engine::Installer {
public:
    PlayerConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
