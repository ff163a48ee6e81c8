#pragma once

#include "engine/di/Installer.h"
#include "game/run/CharacterConfig.h"

namespace game {

/// Binds the authored CharacterConfig and the one CharacterService, created with the game scene.
class CharacterInstaller : public engine::Installer {
public:
    CharacterConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
