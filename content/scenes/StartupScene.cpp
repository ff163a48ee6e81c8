#include "content/scenes/StartupScene.h"

#include "content/scenes/InterfaceKit.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/Game.h"
#include "game/publisher/VornGameLoader.h"
#include "game/publisher/VornInitializer.h"
#include "game/publisher/VornRemoteConfigController.h"

namespace content {

namespace {

// Never a blank window while the flags resolve: the game's name in the kit's gold on its ink, the
// colours the windows that follow are drawn in.
void BuildSplash(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Splash");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithHeight);
    // The backdrop takes the taps made before the game is up, as a window's backdrop does.
    kit::Decor(kit::Fill(root, "Background"), kit::kInk).SetTapTarget(true);
    kit::Text(kit::Element(root, "Title", {0.5f, 0.5f}, {1000.0f, 220.0f}, {0.0f, 120.0f}), "CROWDLIGHT",
              130.0f, kit::kGold);
}

}  // namespace

StartupScene::StartupScene(engine::Engine& engine) : _engine(engine) {
    // The callback holds `this`, so the object must stay at the same address for as long as the
    // scene can be built.
    engine.GetScenes().RegisterScene(kName, kBuildIndex, [this](engine::Scene& scene) { Build(scene); });
}

bool StartupScene::Prepare(const std::string& contentDir) {
    return ReadLoader(contentDir, _engine.GetScenes(), loader);
}

bool StartupScene::ReadLoader(const std::string& contentDir, const engine::SceneManager& scenes,
                              game::VornGameLoaderConfig& loader) {
    const engine::DataResult read = engine::ReadRecordFile(contentDir + "/publisher/startup.json", loader);
    if (!read.ok) {
        engine::log::Error("content: {}", read.error);
        return false;
    }
    if (!read.warning.empty())
        engine::log::Warning("content: {}", read.warning);
    // A scene name no scene has would leave the start-up screen up for good.
    const std::string where = contentDir + "/publisher/startup.json: field ";
    bool ok = true;
    if (!scenes.IsRegistered(loader.coreSceneName)) {
        engine::log::Error("content: {}\"coreSceneName\": \"{}\" names no scene", where,
                           loader.coreSceneName);
        ok = false;
    }
    for (std::size_t i = 0; i < loader.additionalScenesToLoad.size(); ++i)
        if (!scenes.IsRegistered(loader.additionalScenesToLoad[i])) {
            engine::log::Error("content: {}\"additionalScenesToLoad[{}]\": \"{}\" names no scene", where, i,
                               loader.additionalScenesToLoad[i]);
            ok = false;
        }
    return ok;
}

void StartupScene::Build(engine::Scene& scene) {
    BuildSplash(scene);
    // Authored order: the kit is set up before the controller asks it anything, and the loader, made
    // last, also looks for flags resolved before it subscribed.
    engine::GameObject& vorn = scene.CreateGameObject("Vorn");
    // Switched off while it is put together, so no component wakes before its fields are set and
    // the controller has been injected.
    vorn.SetActive(false);
    vorn.AddComponent<game::VornInitializer>();
    auto& controller = vorn.AddComponent<game::VornRemoteConfigController>();
    controller.remoteConfigFile = remoteConfig;
    auto& gameLoader = vorn.AddComponent<game::VornGameLoader>();
    gameLoader.waitForRemoteConfiguration = loader.waitForRemoteConfiguration;
    gameLoader.coreSceneName = loader.coreSceneName;
    gameLoader.additionalScenesToLoad = loader.additionalScenesToLoad;

    // The start-up scene's components get the store and the scenes from a container of their own.
    engine::Container container;
    game::Game::BindFacilities(container, _engine, &scene);
    if (container.Compose())
        container.Inject(controller);
    // Has to stay last, since this is where the components wake, with the settings and services
    // given above.
    vorn.SetActive(true);
}

}  // namespace content
