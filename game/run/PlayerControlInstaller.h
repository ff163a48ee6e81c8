#pragma once

#include "engine/di/Installer.h"
#include "game/run/PlayerControlConfig.h"

namespace game {

/// Binds the authored PlayerControlConfig and the one PlayerControlService, created with the game scene.
class PlayerControlInstaller : public engine::Installer {
public:
    PlayerControlConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
