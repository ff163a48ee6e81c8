#pragma once

#include <string>

#include "game/publisher/VornGameLoaderConfig.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {
struct VornRemoteConfig;
}

namespace engine {
class SceneManager;
}

namespace content {

/// The first scene of the game, at build index 0: the splash (the game's name) while it waits, the
/// publisher's initializer, the flags controller and the loader that hands over to the game scene.
class StartupScene {
public:
    static constexpr const char* kName = "Startup";
    static constexpr int kBuildIndex = 0;

    /// Registers the scene at build index 0; do it before any other scene takes that index.
    explicit StartupScene(engine::Engine& engine);

    /// Reads the loader's record "publisher/startup.json"; false after one error line.
    bool Prepare(const std::string& contentDir);
    /// Reads the loader's record into `loader`; false after an error line for each problem, a scene
    /// it names that `scenes` does not hold among them.
    static bool ReadLoader(const std::string& contentDir, const engine::SceneManager& scenes,
                           game::VornGameLoaderConfig& loader);

    /// The shared flags record the controller resolves (the game scene's installer's); null is reported
    /// by the controller when it applies the flags.
    game::VornRemoteConfig* remoteConfig = nullptr;
    game::VornGameLoaderConfig loader;

private:
    void Build(engine::Scene& scene);

    engine::Engine& _engine;
};

}  // namespace content
