#pragma once

#include "engine/di/Installer.h"
#include "game/presentation/AnimationConfig.h"

namespace game {

/// Binds the authored AnimationConfig and the one AnimationService, created with the game scene.
class AnimationInstaller : public engine::Installer {
public:
    AnimationConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
