#pragma once

#include "engine/di/Installer.h"
#include "game/run/GateConfig.h"

namespace game {

/// Binds the authored GateConfig and the one GateService, created with the game scene.
class GateInstaller : public engine::Installer {
public:
    GateConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
