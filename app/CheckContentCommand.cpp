#include "app/CheckContentCommand.h"
#include "app/CompositionCheck.h"
#include "app/ShaderCheck.h"

#include <cstdio>
#include <iostream>

#include "content/Content.h"
#include "content/audio/SoundAssets.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/StartupScene.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/OptionalFields.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Game.h"
#include "publisherkit/MoxRemoteFile.h"

namespace app {

int RunCheckContentCommand(const std::vector<std::string>& args) {
    if (args.size() > 1 || (!args.empty() && (args[0].empty() || args[0][0] == '-'))) {
        std::cerr << "usage: crowdlight check-content [DIR]\n";
        return 2;
    }
    const std::string dir = args.empty() ? content::DefaultContentDir() : args[0];
    engine::Engine engine(1);
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    int problems = 0;
    {
        // Every error line is a problem, whichever reader found it.
        engine::LogCapture log;
        log.SetListener([&problems](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error)
                ++problems;
        });
        // The game keeps a field a file leaves out at its on-creation value; an authored file that
        // lost one is damage all the same.
        engine::ReportMissingFields missingFields;
        // The looks and templates come first: the records name them.
        if (content::RegisterAll(engine, dir)) {
            game::Game game(engine, dir);
            game.CheckContent();
            // The start-up record names the scenes it loads; the game scene is the game's own.
            engine.GetScenes().RegisterScene(game::Game::kCoreSceneName, [](engine::Scene&) {});
            game::VornGameLoaderConfig loader;
            content::StartupScene::ReadLoader(dir, engine.GetScenes(), loader);
            // The clips are opened too, as the mixer would open them (a record it could not read has
            // said so already).
            content::SoundAssets::CheckFiles(dir);
            // The publisher's remote values, as the kit reads them at start.
            publisherkit::MoxRemoteFetch fetch;
            std::string error;
            if (!publisherkit::ReadMoxRemoteFile(dir + "/publisher/remote_values.json", fetch, error))
                engine::log::Error("remote config: {}", error);
            // What only a composed game can tell, once every file reads.
            if (problems == 0)
                CheckComposition(dir);
        }
        // And every picture, as the canvas painter would rasterise it.
        content::LookAssets::CheckPictures(dir);
    }
    // Apart from the rest: a machine without a display says so without that counting as a problem.
    problems += CheckShaders(dir);
    if (problems > 0) {
        std::printf("check-content: %s: %d problem(s)\n", dir.c_str(), problems);
        return 2;
    }
    std::printf("check-content: %s: every record, table, shader, picture, clip and named asset is sound\n",
                dir.c_str());
    return 0;
}

}  // namespace app
