#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/data/JsonFile.h"
#include "engine/di/Installer.h"
#include "game/frame/ContentAssets.h"
#include "game/frame/InstallerRegistry.h"
#include "game/tutorial/TutorialConfig.h"
#include "tests/support/TableInstaller.h"

namespace test {

/// The authored installer list of `contentDir`, read as the game reads it, but with the tutorial's
/// steps given by the test. Content must be registered with `engine` first. Empty after a failure.
inline std::vector<std::unique_ptr<engine::Installer>> InstallersWithTutorialSteps(
    engine::Engine& engine, const std::string& contentDir, std::vector<game::TutorialStateConfig> steps) {
    std::vector<std::unique_ptr<engine::Installer>> installers;
    nlohmann::ordered_json core;
    if (const engine::DataResult read = engine::ReadJsonFile(contentDir + "/core.json", core); !read.ok) {
        ADD_FAILURE() << read.error;
        return {};
    }
    const game::InstallerRegistry registry = game::InstallerRegistry::Game();
    const engine::AssetLookup assets = game::ContentAssets(engine);
    for (const auto& entry : core["installers"]) {
        const std::string type = entry["type"].get<std::string>();
        if (type == "TutorialInstaller") {
            auto tutorial = TableInstaller<game::TutorialConfig>(type);
            tutorial->config.states = std::move(steps);
            installers.push_back(std::move(tutorial));
            continue;
        }
        std::string error;
        auto installer = registry.Make(type, entry, contentDir, assets, error);
        if (!installer) {
            ADD_FAILURE() << type << ": " << error;
            return {};
        }
        installers.push_back(std::move(installer));
    }
    return installers;
}

/// The same with a tutorial of no steps: for tests that play a fresh store's first stage and are not
/// about the tutorial, which would otherwise pause their play.
inline std::vector<std::unique_ptr<engine::Installer>> InstallersWithoutTutorial(
    engine::Engine& engine, const std::string& contentDir) {
    return InstallersWithTutorialSteps(engine, contentDir, {});
}

}  // namespace test
