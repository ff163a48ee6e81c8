#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Registries.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class RoutineScheduler;
class SceneLoader;
class Transform;

/// The scenes of one game and the components in them, behind one front: the scene loader (what is
/// loaded, and loads completing at the scene step), the component registry (creation order, the
/// per-frame walks, deferred destruction), the typed registries, and the routine scheduler.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine* engine = nullptr);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Null when this manager runs outside an Engine (some tests).
    Engine* GetEngine() const { return _engine; }

    SceneLoader& GetLoader() { return *_loader; }
    ComponentRegistry& GetComponentRegistry() { return *_components; }
    RoutineScheduler& GetRoutines() { return *_routines; }
    /// The enabled components of a type, kept as they switch: what per-frame code reads.
    const Registries& GetRegistries() const { return _components->GetRegistries(); }

    /// A scene that can be loaded by name or build index; the builder makes its objects.
    /// A name or build index already registered is replaced, with a warning.
    void RegisterScene(std::string name, int buildIndex, Builder builder);
    /// Registers with the next free build index and returns it.
    int RegisterScene(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads the first loaded scene of that name when the operation completes.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
    /// Loads at once, with the loaded notification; for start-up and tests. Null for an unknown name.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    /// An empty scene, loaded at once (build index -1); becomes active when none is.
    Scene& CreateScene(std::string name);

    std::size_t SceneCount() const;
    Scene& GetSceneAt(std::size_t index) const;
    /// First loaded scene of that name, or null.
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    /// The first scene loaded becomes active; when the active scene unloads the first remaining one
    /// takes over.
    Scene* GetActiveScene() const;
    /// False, with an error line, for a scene that is not loaded here.
    bool SetActiveScene(Scene& scene);

    /// A new object at the root of `scene`, or under `parent`, whose scene then wins.
    GameObject& CreateGameObject(Scene& scene, std::string name, Transform* parent = nullptr);
    /// The compatibility form, for callers that do not name a scene yet: under `parent`, else in the
    /// scene whose builder is running, else in the active scene (with no scene loaded an empty one
    /// named "Untitled" is made for it).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    /// Every loaded scene's components of type T, scene by scene in hierarchy order. It walks every
    /// tree: per-frame code reads GetRegistries() instead; this is for queries that include inactive
    /// objects or disabled components.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    Subscribable<Scene&, LoadSceneMode>& OnSceneLoaded();
    /// Raised after the scene's objects are destroyed, just before the scene itself goes.
    Subscribable<Scene&>& OnSceneUnloaded();
    Subscribable<Scene&>& OnActiveSceneChanged();

    /// Keeps structural changes out of a traversal while it lives: destroys requested meanwhile
    /// happen when the outermost guard ends. The frame steps hold one; so should any other system
    /// that calls game code (tween callbacks, navigation).
    class StepGuard {
    public:
        explicit StepGuard(SceneManager& manager) : _guard(*manager._components) {}

    private:
        ComponentRegistry::StepGuard _guard;
    };

    /// The frame steps, in the order the Engine calls them.
    void BeginFrame();
    void RunFixedUpdate();
    /// Start of components not yet started, then Update of every started one, in creation order.
    void RunUpdate();
    void RunRoutines(float scaledDelta, float unscaledDelta);
    void RunLateUpdate();
    void CompleteSceneOperations();
    /// Only for a frame that will be drawn, after its scene operations.
    void RunBeforeDraw();
    /// True while a step runs: destroying is then deferred to the step's end.
    bool IsInStep() const { return _components->IsInStep(); }

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t RunningRoutineCount() const;

    void Destroy(GameObject& object);
    void Destroy(Component& component);

private:
    Engine* _engine;
    // Declared in the order they depend on each other, so each outlives those that use it.
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<ComponentRegistry> _components;
    std::unique_ptr<SceneLoader> _loader;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
std::vector<T*> SceneManager::FindComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (std::size_t s = 0; s < SceneCount(); ++s) {
        const Scene& scene = GetSceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            auto part = scene.GetRoot(r).template GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
    }
    return found;
}

}  // namespace engine
