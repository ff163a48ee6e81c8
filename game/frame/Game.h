#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/Binding.h"
#include "game/frame/InstallerRegistry.h"

namespace engine {
class Container;
class Engine;
class Installer;
class RecordCatalog;
class Scene;
}  // namespace engine

namespace game {

/// The game scene "Core": reads its authored installer list up front, then composes the services when
/// the scene loads. Nothing starts half-configured: unreadable content stops start-up before any load.
class Game {
public:
    static constexpr const char* kCoreSceneName = "Core";

    Game(engine::Engine& engine, std::string contentDir,
         InstallerRegistry registry = InstallerRegistry::Game());
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Binds each facility of the engine that services and components may ask for on its own (time,
    /// tweens, templates, scenes, store, input, application, random, navigation, assets, render
    /// settings, audio, haptics); the engine itself is never bound. An engine without a store is given an
    /// empty one in memory, with a warning, so a service can rely on having one. `gameScene` is the scene
    /// services make their objects in (the active one, made if there is none, when not given).
    static void BindFacilities(engine::Container& container, engine::Engine& engine,
                               engine::Scene* gameScene = nullptr);

    /// Builds the scene's authored objects (interface, camera rig) before the services are composed, so
    /// they are injected with the rest.
    void SetLayoutBuilder(std::function<void(engine::Scene&)> builder) {
        _layoutBuilder = std::move(builder);
    }

    /// Uses these installers instead of reading "core.json" (tests, tools).
    void SetInstallers(std::vector<std::unique_ptr<engine::Installer>> installers) {
        _installers = std::move(installers);
        _prepared = true;
    }

    /// Reads "core.json" and every installer's records, and checks the asset ids they name (content must
    /// have registered its templates, materials and scenes first) and the limits of their fields. False
    /// after one error line naming the file, the field and the problem.
    bool Prepare();
    /// Reads and checks like Prepare but goes on past a bad installer, one error line each, and keeps
    /// nothing: the author's check of a content folder. The number of problems found.
    int CheckContent();
    /// Prepare and register the "Core" scene, for a start-up scene to load; composition happens when its
    /// load completes.
    bool Register();
    /// Register and request the load at once: the game scene without the start-up scene (tests, tools).
    bool Start();

    /// The authored record of the installer bound to it (after Prepare), or null; scenes made before the
    /// game scene share records with it through this.
    template <class Record>
    Record* AuthoredRecord() const {
        for (const auto& installer : _installers)
            if (auto* bound = dynamic_cast<engine::RecordInstaller<Record>*>(installer.get()))
                return &bound->config;
        return nullptr;
    }

    bool IsComposed() const { return _composed; }
    bool CompositionFailed() const { return _failed; }
    /// The composed container; null before composition or after a failure.
    engine::Container* GetContainer() const { return _composed ? _container.get() : nullptr; }

    /// Raised once the services are composed, before the first frame reaches them.
    engine::Subscribable<engine::Container&>& OnComposed() { return _onComposed; }

    const std::string& ContentDir() const { return _contentDir; }

private:
    // Stops at the first problem when asked; otherwise counts them. Keeps the installers only when all
    // read and it stopped at the first.
    int ReadInstallers(bool stopAtFirst);
    void Compose(engine::Scene& scene);

    engine::Engine& _engine;
    std::string _contentDir;
    InstallerRegistry _registry;
    std::vector<std::unique_ptr<engine::Installer>> _installers;
    std::unique_ptr<engine::Container> _container;
    // Every authored record the installers bind, by type name, for the record editor.
    std::unique_ptr<engine::RecordCatalog> _records;
    std::function<void(engine::Scene&)> _layoutBuilder;
    bool _prepared = false;
    bool _composed = false;
    bool _failed = false;
    engine::Event<engine::Container&> _onComposed;
    engine::ScopedConnection _publisherClock;
};

}  // namespace game
