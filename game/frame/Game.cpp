/*
 * Turns the installer list of core.json into a composed service container for the game scene.
 * Start calls Register, which calls Prepare, so content is read and checked before the scene is
 * registered or loaded. The scene's load then runs Compose, which builds the layout, binds the
 * engine's facilities, runs the installers and injects the scene's components. A failure in
 * Compose sets the failed flag and quits the application, and the container is not handed out.
 */
#include "game/frame/Game.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Container.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/frame/ContentAssets.h"
#include "publisherkit/MoxCore.h"

namespace game {

void Game::BindFacilities(engine::Container& container, engine::Engine& engine, engine::Scene* gameScene) {
    // Must come before the bindings, because the store is dereferenced there.
    if (engine.GetPrefs() == nullptr) {
        engine::log::Warning(
            "game: no key-value store was set; an empty one in memory stands in, so what the game "
            "stores is not kept for the next start");
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    }
    container.BindInstance(engine.GetTime());
    container.BindInstance(engine.GetTweens());
    container.BindInstance(engine.GetTemplates());
    container.BindInstance(engine.GetScenes());
    container.BindInstance(*engine.GetPrefs());
    container.BindInstance(engine.GetInput());
    container.BindInstance(engine.GetApplication());
    container.BindInstance(engine.GetRandom());
    container.BindInstance(engine.GetNav());
    container.BindInstance(engine.GetAssets());
    container.BindInstance(engine.GetRenderSettings());
    container.BindInstance(engine.GetAudio());
    container.BindInstance(engine.GetHaptics());
    container.BindInstance(engine.GetDevPanels());
    engine::SceneManager& scenes = engine.GetScenes();
    if (gameScene == nullptr)
        gameScene =
            scenes.GetActiveScene() != nullptr ? scenes.GetActiveScene() : &scenes.CreateScene("Untitled");
    container.BindInstance(*gameScene);
}

Game::Game(engine::Engine& engine, std::string contentDir, InstallerRegistry registry)
    : _engine(engine),
      _contentDir(std::move(contentDir)),
      _registry(std::move(registry)),
      // The publisher's kit reports between frames, as a real one does on the game thread, from the
      // start-up scene on.
      _publisherClock(engine.OnTimeAdvanced().Connect(&publisherkit::MoxCore::Update)) {}

// The root objects are destroyed in the body, while the container and its services still exist;
// the members go only afterwards. Without a container nothing was composed, so there is nothing to
// take down.
Game::~Game() {
    // Scene components let go of their services when destroyed, so the game scene goes before them.
    if (_container == nullptr)
        return;
    auto& scenes = _engine.GetScenes();
    if (engine::Scene* scene = scenes.GetSceneByName(kCoreSceneName))
        for (auto* root : scene->GetRootObjects())
            scenes.Destroy(*root);
}

bool Game::Prepare() {
    // Installers that were already read, or handed in through SetInstallers, are kept and
    // core.json is not read again.
    if (_prepared)
        return true;
    return ReadInstallers(true) == 0;
}

int Game::CheckContent() {
    return ReadInstallers(false);
}

// Returns the number of problems, at most 1 when stopping at the first. An unreadable core.json or
// a missing installer list counts as one problem in either mode, since there are no entries to go
// on with.
int Game::ReadInstallers(bool stopAtFirst) {
    const std::string corePath = _contentDir + "/core.json";
    nlohmann::ordered_json core;
    if (const engine::DataResult read = engine::ReadJsonFile(corePath, core); !read.ok) {
        engine::log::Error("content: {}", read.error);
        return 1;
    }
    std::string error;
    if (!core.is_object() || !core.contains("installers") || !core["installers"].is_array()) {
        engine::log::Error("content: {}: field \"installers\": expected a list of installers", corePath);
        return 1;
    }
    // Content has registered its templates, materials and scenes by now, so every id a record names
    // is checked here, before anything is composed.
    const engine::AssetLookup assets = ContentAssets(_engine, _contentDir);
    // Collected in a local list, so a failed read or a mere check leaves the installers already
    // held untouched.
    std::vector<std::unique_ptr<engine::Installer>> installers;
    int problems = 0;
    const auto& list = core["installers"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        // The quote is left open on purpose: the messages below close it, giving
        // "installers[2].type" or "installers[2]".
        const std::string where = corePath + ": field \"installers[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            engine::log::Error("content: {}.type\": expected an installer name", where);
            if (stopAtFirst)
                return 1;
            ++problems;
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        auto installer = _registry.Make(type, entry, _contentDir, assets, error);
        if (!installer) {
            // An error that begins with the content folder already names its own file, so it is
            // logged as it is; any other gets the position in core.json in front.
            engine::log::Error("content: {}",
                               (error.rfind(_contentDir, 0) == 0 ? error : where + "\": " + error));
            if (stopAtFirst)
                return 1;
            ++problems;
            continue;
        }
        installers.push_back(std::move(installer));
    }
    // Checking content ends here even with no problems, so it never marks the game as prepared.
    if (problems > 0 || !stopAtFirst)
        return problems;
    _installers = std::move(installers);
    _prepared = true;
    return 0;
}

bool Game::Register() {
    if (!Prepare())
        return false;
    // The callback holds this object's address, so the Game must still exist when the scene loads.
    _engine.GetScenes().RegisterScene(kCoreSceneName, [this](engine::Scene& scene) { Compose(scene); });
    return true;
}

bool Game::Start() {
    if (!Register())
        return false;
    _engine.GetScenes().LoadSceneAsync(kCoreSceneName);
    return true;
}

void Game::Compose(engine::Scene& scene) {
    // The game scene is active while it composes, and services name it for every object they make.
    auto& scenes = _engine.GetScenes();
    scenes.SetActiveScene(scene);
    // Runs before the injectables are gathered below, so the components it creates are found and
    // injected too.
    if (_layoutBuilder)
        _layoutBuilder(scene);

    _container = std::make_unique<engine::Container>();
    BindFacilities(*_container, _engine, &scene);
    _records = std::make_unique<engine::RecordCatalog>();
    for (auto& installer : _installers) {
        // Each installer adds its bindings and then lists its records, so the catalog is complete
        // before it is bound and before the container composes.
        _container->Install(*installer);
        installer->ListRecords(*_records);
    }
    _container->BindInstance(*_records);
    // Nothing in the scene is injected unless all services could be composed.
    if (!_container->Compose()) {
        _failed = true;
        _engine.GetApplication().Quit();
        return;
    }
    // Scene components that ask for services get them from the same container.
    std::vector<engine::Injectable*> injectables;
    // Every injectable is gathered before the first one is injected, so objects made during
    // injection cannot disturb the walk through the hierarchy.
    for (auto* root : scene.GetRootObjects())
        for (auto* c : root->GetComponentsInChildren<engine::Component>(true))
            if (auto* i = dynamic_cast<engine::Injectable*>(c))
                injectables.push_back(i);
    for (auto* i : injectables) {
        // One failed component fails the whole composition: those after it stay without services,
        // and GetContainer keeps returning null.
        if (!i->InjectFrom(*_container)) {
            _failed = true;
            _engine.GetApplication().Quit();
            return;
        }
    }
    // Set before the event is raised, so listeners that call GetContainer already get the
    // container.
    _composed = true;
    _onComposed.Raise(*_container);
}

}  // namespace game
