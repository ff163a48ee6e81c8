#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/di/Binding.h"
#include "game/frame/InstallerRegistry.h"

namespace test {

/// The game's own binding line `type`, its record at on-creation values, so a test composes a feature
/// exactly as the game does.
template <class Record>
std::unique_ptr<engine::RecordInstaller<Record>> TableInstaller(const std::string& type) {
    auto installer = game::InstallerRegistry::Game().MakeBound<Record>(type);
    if (installer == nullptr) {
        ADD_FAILURE() << "the binding table has no line \"" << type << "\" with that record";
        std::abort();
    }
    return installer;
}

}  // namespace test
