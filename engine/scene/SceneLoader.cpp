/*
 * Builds registered scenes, keeps the loaded ones and takes them down again. Async calls only
 * queue a request; CompleteSceneOperations works through the queue in order with LoadNow and
 * UnloadNow, while LoadScene and CreateScene act at once. A queued request holds a name or build
 * index, not a pointer, and is matched again when its turn comes. Builders, object callbacks and
 * event handlers can call back into the loader, so its lists may change in the middle of a step.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

SceneLoader::SceneLoader(SceneManager& manager, ComponentRegistry& components)
    : _manager(manager), _components(components) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::UnloadAll() {
    ComponentRegistry::StepGuard guard(_components);
    _pending.clear();
    while (!_scenes.empty()) {
        Scene& scene = *_scenes.back();
        scene._loaded = false;
        while (!scene._roots.empty())
            _components.DestroyNow(*scene._roots.back());
        // Objects made by the last callbacks must not land in a scene that is going.
        if (_activeScene == &scene)
            _activeScene = nullptr;
        if (_buildingScene == &scene)
            _buildingScene = nullptr;
        _scenes.pop_back();
    }
    _activeScene = nullptr;
}

// ---- Registration

void SceneLoader::RegisterScene(std::string name, int buildIndex, Builder builder) {
    // Names and build indices both stay unique, so one call can drop two entries: with "A" at 0
    // and "B" at 1, registering "A" at 1 removes both.
    for (auto it = _registrations.begin(); it != _registrations.end();) {
        if (it->name == name || it->buildIndex == buildIndex) {
            log::Warning(
                "Scene \"{}\" (build index {}) is registered again; the new registration \"{}\" replaces it.",
                it->name, it->buildIndex, name);
            it = _registrations.erase(it);
        } else {
            ++it;
        }
    }
    _registrations.push_back({std::move(name), buildIndex, std::move(builder)});
}

int SceneLoader::RegisterScene(std::string name, Builder builder) {
    // One past the highest index in use, so gaps stay open: 0 and 5 give 6, and an empty list
    // gives 0. An old entry of the same name counts too: "A" at 3 comes back at 4, and the entry
    // at 3 is dropped.
    int next = 0;
    for (const auto& r : _registrations)
        next = std::max(next, r.buildIndex + 1);
    RegisterScene(std::move(name), next, std::move(builder));
    return next;
}

bool SceneLoader::IsRegistered(const std::string& name) const {
    return FindRegistration(name) != nullptr;
}

const SceneLoader::Registration* SceneLoader::FindRegistration(const std::string& name) const {
    for (const auto& r : _registrations)
        if (r.name == name)
            return &r;
    return nullptr;
}

const SceneLoader::Registration* SceneLoader::FindRegistration(int buildIndex) const {
    for (const auto& r : _registrations)
        if (r.buildIndex == buildIndex)
            return &r;
    return nullptr;
}

// ---- Requests

std::shared_ptr<SceneOperation> SceneLoader::QueueLoad(const Registration* registration,
                                                       const std::string& what, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load,
                                                      registration ? registration->name : what);
    if (!registration) {
        log::Error("LoadSceneAsync: no scene {} is registered; nothing is loaded.", what);
        // The caller gets an operation that is already done and failed, not null; the completed
        // event is not raised for it.
        operation->_done = true;
        operation->_failed = true;
        return operation;
    }
    // The name is fixed here but the builder is looked up on completion, so a scene registered
    // again under that name meanwhile is built with its new builder.
    _pending.push_back({operation, mode, registration->buildIndex, registration->name});
    return operation;
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return QueueLoad(FindRegistration(name), "named \"" + name + "\"", mode);
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return QueueLoad(FindRegistration(buildIndex), "with build index " + std::to_string(buildIndex), mode);
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, name);
    _pending.push_back({operation, LoadSceneMode::Additive, -1, name});
    return operation;
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadSceneAsync(int buildIndex) {
    const Registration* registration = FindRegistration(buildIndex);
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload,
                                                      registration ? registration->name : std::string());
    // The registration above only names the operation. No name is stored in the request, which
    // makes CompleteSceneOperations search the loaded scenes by build index.
    _pending.push_back({operation, LoadSceneMode::Additive, buildIndex, {}});
    return operation;
}

Scene* SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) {
    const Registration* registration = FindRegistration(name);
    if (!registration) {
        log::Error("LoadScene: no scene named \"{}\" is registered; nothing is loaded.", name);
        return nullptr;
    }
    ComponentRegistry::StepGuard guard(_components);
    return &LoadNow(*registration, mode, nullptr);
}

Scene& SceneLoader::CreateScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(_manager, std::move(name), -1)));
    Scene& scene = *_scenes.back();
    scene._loaded = true;
    // The first scene becomes active by itself; the loaded event is not raised for scenes made
    // here.
    if (!_activeScene)
        SetActive(&scene);
    return scene;
}

void SceneLoader::CompleteSceneOperations() {
    ComponentRegistry::StepGuard guard(_components);
    // Requests made by the notifications below complete next frame.
    std::vector<PendingOperation> pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        SceneOperation& operation = *p.operation;
        if (operation.GetKind() == SceneOperation::Kind::Load) {
            const Registration* registration = FindRegistration(p.name);
            if (!registration) {
                log::Error("LoadSceneAsync: scene \"{}\" is no longer registered; nothing is loaded.",
                           p.name);
                operation._done = true;
                operation._failed = true;
                continue;
            }
            LoadNow(*registration, p.mode, &operation);
            continue;
        }
        // The search happens at this request's turn, so an unload queued right after the load of
        // the same scene finds it loaded in the same pass.
        Scene* scene = p.name.empty() ? GetSceneByBuildIndex(p.buildIndex) : GetSceneByName(p.name);
        if (!scene) {
            log::Warning("UnloadSceneAsync: scene {} is not loaded; nothing is unloaded.",
                         p.name.empty() ? fmt::format("with build index {}", p.buildIndex)
                                        : fmt::format("\"{}\"", p.name));
            operation._done = true;
            operation._failed = true;
            continue;
        }
        UnloadNow(*scene);
        operation._done = true;
        operation._completed.Raise(operation);
    }
}

// ---- Loading and unloading now

Scene& SceneLoader::LoadNow(Registration registration, LoadSceneMode mode, SceneOperation* operation) {
    _scenes.push_back(
        std::unique_ptr<Scene>(new Scene(_manager, registration.name, registration.buildIndex)));
    Scene& scene = *_scenes.back();
    scene._loaded = true;
    Ref<Scene> ref(scene);
    if (!_activeScene)
        SetActive(&scene);

    // A builder may load another scene; putting the outer value back lets the rest of the first
    // builder's objects go into its own scene again.
    Scene* outer = _buildingScene;
    _buildingScene = &scene;
    if (registration.builder)
        registration.builder(scene);
    _buildingScene = outer;

    // The new scene is built before the old ones go. Counting down keeps the remaining positions
    // right while UnloadNow erases: from [A, B, N] with N new, N is skipped at 2, B goes at 1 and
    // A at 0. If B was active, A becomes active for a moment before N does.
    if (mode == LoadSceneMode::Single) {
        for (std::size_t i = _scenes.size(); i-- > 0;)
            if (_scenes[i].get() != &scene)
                UnloadNow(*_scenes[i]);
        SetActive(&scene);
    }
    _onSceneLoaded.Raise(scene, mode);
    if (operation) {
        // Done and scene are set before the completed handlers run, so they can read both;
        // OnSceneLoaded handlers, called earlier, still see the operation unfinished.
        operation->_done = true;
        operation->_scene = ref;
        operation->_completed.Raise(*operation);
    }
    return scene;
}

void SceneLoader::UnloadNow(Scene& scene) {
    // Cleared first, so lookups and SetActiveScene already refuse the scene while its objects'
    // callbacks run.
    scene._loaded = false;
    // Objects made by OnDestroy callbacks in this scene go with it too.
    for (int round = 0; round < 64 && !scene._roots.empty(); ++round) {
        // Each round takes a fresh list of Refs: destroying changes _roots, and one object's
        // callbacks may destroy another root, whose Ref then gives null. The limit of 64 ends the
        // loop even if callbacks keep making objects.
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : scene._roots)
            roots.emplace_back(root.get());
        for (auto& root : roots)
            if (GameObject* object = root.Get())
                _components.DestroyNow(*object);
    }
    // The first other loaded scene in list order takes over; with none left the active scene is
    // null and no event is raised.
    if (_activeScene == &scene) {
        Scene* next = nullptr;
        for (const auto& s : _scenes)
            if (s.get() != &scene && s->_loaded) {
                next = s.get();
                break;
            }
        SetActive(next);
    }
    // Raised while the Scene object still exists, so handlers can read its name; the erase below
    // frees it.
    _onSceneUnloaded.Raise(scene);
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != _scenes.end())
        _scenes.erase(it);
}

// ---- Lookup and the active scene

Scene* SceneLoader::GetSceneByName(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->_loaded && s->_name == name)
            return s.get();
    return nullptr;
}

Scene* SceneLoader::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : _scenes)
        if (s->_loaded && s->_buildIndex == buildIndex)
            return s.get();
    return nullptr;
}

bool SceneLoader::SetActiveScene(Scene& scene) {
    if (&scene.GetManager() != &_manager || !scene._loaded) {
        log::Error("SetActiveScene: scene \"{}\" is not loaded; the active scene stays.", scene.GetName());
        return false;
    }
    SetActive(&scene);
    return true;
}

// Handlers hear of real changes only: the same scene again returns early, and null is stored
// without an event.
void SceneLoader::SetActive(Scene* scene) {
    if (_activeScene == scene)
        return;
    _activeScene = scene;
    if (scene)
        _onActiveSceneChanged.Raise(*scene);
}

// ---- New objects

GameObject& SceneLoader::CreateGameObject(Scene& scene, std::string name, Transform* parent) {
    if (parent)
        return parent->GetGameObject().GetScene().CreateGameObject(std::move(name), parent);
    return scene.CreateGameObject(std::move(name));
}

GameObject& SceneLoader::CreateGameObject(std::string name, Transform* parent) {
    if (parent)
        return parent->GetGameObject().GetScene().CreateGameObject(std::move(name), parent);
    if (_buildingScene)
        return _buildingScene->CreateGameObject(std::move(name));
    // CreateScene activates its scene when none is active, so _activeScene is set on return.
    if (!_activeScene)
        CreateScene("Untitled");
    return _activeScene->CreateGameObject(std::move(name));
}

}  // namespace engine
