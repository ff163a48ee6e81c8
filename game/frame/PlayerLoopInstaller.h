#pragma once

#include "engine/di/Installer.h"

namespace game {

/// The tick dispatcher, eager: it exists before anything subscribes to it.
class PlayerLoopInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
