#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Transform;

/// Registered scenes, the loaded ones, and the per-frame callbacks of every component in them.
/// Loads and unloads are requested at any time and complete, in request order, at the scene step of
/// the frame (CompleteSceneOperations). Destroying during a step is deferred to the end of that step.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine* engine = nullptr);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Null when this manager runs outside an Engine (some tests).
    Engine* GetEngine() const { return _engine; }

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

    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *_scenes[index]; }
    /// First loaded scene of that name, or null.
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    /// Where new objects go. The first scene loaded becomes active; when the active scene unloads the
    /// first remaining one takes over.
    Scene* GetActiveScene() const { return _activeScene; }
    /// False, with an error line, for a scene that is not loaded here.
    bool SetActiveScene(Scene& scene);

    /// A new object in the active scene (or under `parent`). With no scene loaded an empty one
    /// named "Untitled" is made for it.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    /// Every loaded scene's components of type T, scene by scene in hierarchy order.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    Subscribable<Scene&, LoadSceneMode>& OnSceneLoaded() { return _onSceneLoaded; }
    /// Raised after the scene's objects are destroyed, just before the scene itself goes.
    Subscribable<Scene&>& OnSceneUnloaded() { return _onSceneUnloaded; }
    Subscribable<Scene&>& OnActiveSceneChanged() { return _onActiveSceneChanged; }

    /// Keeps structural changes out of a traversal while it lives: destroys requested meanwhile
    /// happen when the outermost guard ends. The frame steps hold one; so should any other system
    /// that calls game code (tween callbacks, navigation).
    class StepGuard {
    public:
        explicit StepGuard(SceneManager& manager) : _manager(manager) { ++_manager._blocked; }
        ~StepGuard();
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;

    private:
        SceneManager& _manager;
    };

    /// The frame steps, in the order the Engine calls them.
    void BeginFrame();
    void RunFixedUpdate();
    /// Start of components not yet started, then Update of every started one, in creation order.
    void RunUpdate();
    void RunRoutines(float scaledDelta, float unscaledDelta);
    void RunLateUpdate();
    void CompleteSceneOperations();
    /// True while a step runs: destroying is then deferred to the step's end.
    bool IsInStep() const { return _blocked > 0; }

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t RunningRoutineCount() const;

    void Destroy(GameObject& object);
    void Destroy(Component& component);

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    struct Registration {
        std::string name;
        int buildIndex = -1;
        Builder builder;
    };
    struct PendingOperation {
        std::shared_ptr<SceneOperation> operation;
        LoadSceneMode mode = LoadSceneMode::Additive;
        int buildIndex = -1;
        std::string name;
    };
    struct RoutineSlot {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Routine routine;
        long long startFrame = 0;
        bool stopped = false;
    };

    const Registration* FindRegistration(const std::string& name) const;
    const Registration* FindRegistration(int buildIndex) const;
    std::shared_ptr<SceneOperation> QueueLoad(const Registration* registration, const std::string& what,
                                              LoadSceneMode mode);
    Scene& LoadNow(Registration registration, LoadSceneMode mode, SceneOperation* operation);
    void SetActive(Scene* scene);
    void UnloadNow(Scene& scene);
    void Flush();
    // Calls one per-frame callback of every started, active and enabled component in creation order.
    void RunCallback(void (Component::*callback)());
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void RegisterComponent(Component& component);
    // Awake, OnEnable or OnDisable for components whose object's hierarchy state changed.
    void RefreshActivation(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void StopRoutinesOf(const GameObject& object);
    void CompactComponents();
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

    Engine* _engine;
    std::vector<Registration> _registrations;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::vector<PendingOperation> _pending;
    // Every live component in creation order; destroyed ones leave null until compacted.
    std::vector<Component*> _components;
    std::uint64_t _nextCreationOrder = 1;
    std::vector<Ref<GameObject>> _objectsToDestroy;
    std::vector<Ref<Component>> _componentsToDestroy;
    std::vector<Ref<Component>> _pendingStart;
    // While a scene's builder runs, new objects go into that scene.
    Scene* _buildingScene = nullptr;
    std::vector<std::unique_ptr<RoutineSlot>> _routines;
    std::uint64_t _nextRoutineId = 1;
    long long _frame = 0;
    int _blocked = 0;
    bool _needsCompaction = false;
    Event<Scene&, LoadSceneMode> _onSceneLoaded;
    Event<Scene&> _onSceneUnloaded;
    Event<Scene&> _onActiveSceneChanged;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
std::vector<T*> SceneManager::FindComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots) {
            auto part = root->template GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
    return found;
}

}  // namespace engine
