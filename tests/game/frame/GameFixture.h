#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Game.h"
#include "game/interfaces/IStagesService.h"
#include "game/stages/StagesInstaller.h"
#include "tests/support/TableInstaller.h"

namespace test {

/// A stage list of `count` stages named "S0", "S1", … whose scenes are registered and empty.
inline std::vector<game::StageConfig> MakeStages(int count) {
    std::vector<game::StageConfig> stages(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        stages[static_cast<std::size_t>(i)].stageScene = "S" + std::to_string(i);
    return stages;
}

/// The game scene composed by the real container from real installers, with an in-memory store.
class GameFixture {
public:
    explicit GameFixture(std::vector<game::StageConfig> stages,
                         std::vector<std::unique_ptr<engine::Installer>> extra = {},
                         std::unique_ptr<engine::Prefs> prefs = std::make_unique<engine::MemoryPrefs>())
        : game(engine, "") {
        prefsStore = prefs.get();
        engine.SetPrefs(std::move(prefs));
        for (const auto& stage : stages)
            if (!stage.stageScene.empty() && !engine.GetScenes().IsRegistered(stage.stageScene))
                engine.GetScenes().RegisterScene(stage.stageScene, [](engine::Scene&) {});
        auto stagesInstaller = std::make_unique<game::StagesInstaller>();
        game::StagesSet set;
        set.stages = std::move(stages);
        stagesInstaller->stagesSets.push_back(std::move(set));
        std::vector<std::unique_ptr<engine::Installer>> installers;
        installers.push_back(test::TableInstaller<engine::NoRecord>("PlayerLoopInstaller"));
        installers.push_back(std::move(stagesInstaller));
        for (auto& e : extra)
            installers.push_back(std::move(e));
        game.SetInstallers(std::move(installers));
    }

    /// Requests the game scene and runs the frame in which it loads and composes. The stage service is
    /// asked for at once, as the game's eager services do, so the first stage spawns on the next frame.
    bool Compose() {
        if (!game.Start())
            return false;
        Frame();
        if (!game.IsComposed())
            return false;
        return game.GetContainer()->Resolve<game::IStagesService>() != nullptr;
    }

    void Frame(float dt = 1.0f / 60.0f) { engine.Frame(dt); }

    game::IStagesService& Stages() { return *game.GetContainer()->Resolve<game::IStagesService>(); }

    engine::Engine engine;
    engine::Prefs* prefsStore = nullptr;
    game::Game game;
};

}  // namespace test
