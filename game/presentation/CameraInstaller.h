#pragma once

#include "engine/di/Installer.h"
#include "game/presentation/CameraConfig.h"

namespace game {

/// Binds the authored CameraConfig and the one CameraService, created with the game scene.
class CameraInstaller : public engine::Installer {
public:
    CameraConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
