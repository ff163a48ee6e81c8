#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class SceneManager;
class Transform;

/// Registered scenes and the loaded ones. Loads and unloads are requested at any time and complete,
/// in request order, at the scene step of the frame (CompleteSceneOperations), where their
/// notifications run.
class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    SceneLoader(SceneManager& manager, ComponentRegistry& components);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// A name or build index already registered is replaced, with a warning.
    void RegisterScene(std::string name, int buildIndex, Builder builder);
    /// Registers with the next free build index and returns it.
    int RegisterScene(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode);
    /// Unloads the first loaded scene of that name when the operation completes.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
    /// Loads at once, with the loaded notification. Null for an unknown name.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode);
    /// An empty scene, loaded at once (build index -1); becomes active when none is.
    Scene& CreateScene(std::string name);
    void CompleteSceneOperations();
    /// Destroys every scene's objects (they get OnDisable and OnDestroy) and drops the scenes; for
    /// shutting down.
    void UnloadAll();

    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *_scenes[index]; }
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetActiveScene() const { return _activeScene; }
    /// False, with an error line, for a scene that is not loaded here.
    bool SetActiveScene(Scene& scene);

    /// A new object at the root of `scene`, or under `parent` (whose scene then wins).
    GameObject& CreateGameObject(Scene& scene, std::string name, Transform* parent = nullptr);
    /// The compatibility form: in the scene whose builder is running, else the active one.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    Subscribable<Scene&, LoadSceneMode>& OnSceneLoaded() { return _onSceneLoaded; }
    Subscribable<Scene&>& OnSceneUnloaded() { return _onSceneUnloaded; }
    Subscribable<Scene&>& OnActiveSceneChanged() { return _onActiveSceneChanged; }

private:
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

    const Registration* FindRegistration(const std::string& name) const;
    const Registration* FindRegistration(int buildIndex) const;
    std::shared_ptr<SceneOperation> QueueLoad(const Registration* registration, const std::string& what,
                                              LoadSceneMode mode);
    Scene& LoadNow(Registration registration, LoadSceneMode mode, SceneOperation* operation);
    void UnloadNow(Scene& scene);
    void SetActive(Scene* scene);

    SceneManager& _manager;
    ComponentRegistry& _components;
    std::vector<Registration> _registrations;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::vector<PendingOperation> _pending;
    // While a scene's builder runs, new objects of the compatibility form go into that scene.
    Scene* _buildingScene = nullptr;
    Event<Scene&, LoadSceneMode> _onSceneLoaded;
    Event<Scene&> _onSceneUnloaded;
    Event<Scene&> _onActiveSceneChanged;
};

}  // namespace engine
