#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Game.h"
#include "game/publisher/VornGameLoader.h"
#include "game/publisher/VornInitializer.h"
#include "game/publisher/VornRemoteConfig.h"
#include "game/publisher/VornRemoteConfigController.h"
#include "publisherkit/MoxCore.h"

namespace test {

/// A start-up scene at build index 0 with the initializer, the controller over three flags (on, off, on)
/// and, when asked, the loader; the kit is configured by the test first.
class StartupFixture {
public:
    explicit StartupFixture(publisherkit::MoxSettings settings) {
        publisherkit::MoxCore::Reset();
        publisherkit::MoxCore::Configure(std::move(settings));
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        store = prefs.get();
        engine.SetPrefs(std::move(prefs));
        flags.configurableFeatures = {{"A", true}, {"B", false}, {"C", true}};
        // With no game built, the fixture keeps the kit's clock itself.
        engine.OnTimeAdvanced().Subscribe(&publisherkit::MoxCore::Update);
    }
    ~StartupFixture() { publisherkit::MoxCore::Reset(); }

    /// Registers the start-up scene (and an empty "Core") and loads it at once.
    void Load(bool withLoader, bool wait = true) {
        auto& scenes = engine.GetScenes();
        // The two arguments are captured by value, but the fields are reached through this, so
        // their values at build time count.
        scenes.RegisterScene("Startup", 0, [this, withLoader, wait](engine::Scene& scene) {
            engine::GameObject& vorn = scene.CreateGameObject("Vorn");
            // Kept inactive until the record is assigned and the controller injected, so that
            // activation finds everything in place.
            vorn.SetActive(false);
            vorn.AddComponent<game::VornInitializer>();
            controller = &vorn.AddComponent<game::VornRemoteConfigController>();
            controller->remoteConfigFile = withFlags ? &flags : nullptr;
            if (withLoader) {
                loader = &vorn.AddComponent<game::VornGameLoader>();
                loader->waitForRemoteConfiguration = wait;
                loader->additionalScenesToLoad = further;
            }
            engine::Container container;
            game::Game::BindFacilities(container, engine, &scene);
            container.Compose();
            container.Inject(*controller);
            vorn.SetActive(true);
        });
        // Does nothing but count, which lets a test see whether and how often the loader built the
        // scene.
        scenes.RegisterScene("Core", 1, [this](engine::Scene&) { ++coreBuilt; });
        scenes.LoadScene("Startup");
    }

    /// Frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, where plain truncation could lose one to
        // float error: 0.1 s gives 6 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.0f / 60.0f);
    }

    engine::Engine engine;
    engine::MemoryPrefs* store = nullptr;
    game::VornRemoteConfig flags;
    bool withFlags = true;
    std::vector<std::string> further;
    game::VornRemoteConfigController* controller = nullptr;
    game::VornGameLoader* loader = nullptr;
    int coreBuilt = 0;
};

inline publisherkit::MoxSettings Fetch(publisherkit::MoxRemoteFetch::Outcome outcome, float delay,
                                       std::map<std::string, std::string> values = {}) {
    publisherkit::MoxSettings settings;
    settings.fetch = {outcome, delay, std::move(values)};
    return settings;
}

}  // namespace test
