#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

SceneManager::StepGuard::~StepGuard() {
    if (--_manager._blocked == 0)
        _manager.Flush();
}

SceneManager::SceneManager(Engine* engine) : _engine(engine) {}

SceneManager::~SceneManager() {
    // Components still get OnDisable and OnDestroy, so they can let go of what they hold.
    StepGuard guard(*this);
    _pending.clear();
    while (!_scenes.empty()) {
        Scene& scene = *_scenes.back();
        scene._loaded = false;
        while (!scene._roots.empty())
            DestroyNow(*scene._roots.back());
        // Objects made by the last callbacks must not land in a scene that is going.
        if (_activeScene == &scene)
            _activeScene = nullptr;
        if (_buildingScene == &scene)
            _buildingScene = nullptr;
        _scenes.pop_back();
    }
    _activeScene = nullptr;
    _objectsToDestroy.clear();
    _componentsToDestroy.clear();
}

// ---- Registration and loading

void SceneManager::RegisterScene(std::string name, int buildIndex, Builder builder) {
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

int SceneManager::RegisterScene(std::string name, Builder builder) {
    int next = 0;
    for (const auto& r : _registrations)
        next = std::max(next, r.buildIndex + 1);
    RegisterScene(std::move(name), next, std::move(builder));
    return next;
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return FindRegistration(name) != nullptr;
}

const SceneManager::Registration* SceneManager::FindRegistration(const std::string& name) const {
    for (const auto& r : _registrations)
        if (r.name == name)
            return &r;
    return nullptr;
}

const SceneManager::Registration* SceneManager::FindRegistration(int buildIndex) const {
    for (const auto& r : _registrations)
        if (r.buildIndex == buildIndex)
            return &r;
    return nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::QueueLoad(const Registration* registration,
                                                        const std::string& what, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load,
                                                      registration ? registration->name : what);
    if (!registration) {
        log::Error("LoadSceneAsync: no scene {} is registered; nothing is loaded.", what);
        operation->_done = true;
        operation->_failed = true;
        return operation;
    }
    _pending.push_back({operation, mode, registration->buildIndex, registration->name});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return QueueLoad(FindRegistration(name), "named \"" + name + "\"", mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return QueueLoad(FindRegistration(buildIndex), "with build index " + std::to_string(buildIndex), mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, name);
    _pending.push_back({operation, LoadSceneMode::Additive, -1, name});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    const Registration* registration = FindRegistration(buildIndex);
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload,
                                                      registration ? registration->name : std::string());
    _pending.push_back({operation, LoadSceneMode::Additive, buildIndex, {}});
    return operation;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const Registration* registration = FindRegistration(name);
    if (!registration) {
        log::Error("LoadScene: no scene named \"{}\" is registered; nothing is loaded.", name);
        return nullptr;
    }
    StepGuard guard(*this);
    return &LoadNow(*registration, mode, nullptr);
}

Scene& SceneManager::CreateScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), -1)));
    Scene& scene = *_scenes.back();
    scene._loaded = true;
    if (!_activeScene)
        SetActive(&scene);
    return scene;
}

Scene& SceneManager::LoadNow(Registration registration, LoadSceneMode mode, SceneOperation* operation) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, registration.name, registration.buildIndex)));
    Scene& scene = *_scenes.back();
    scene._loaded = true;
    Ref<Scene> ref(scene);
    if (!_activeScene)
        SetActive(&scene);

    Scene* outer = _buildingScene;
    _buildingScene = &scene;
    if (registration.builder)
        registration.builder(scene);
    _buildingScene = outer;

    if (mode == LoadSceneMode::Single) {
        for (std::size_t i = _scenes.size(); i-- > 0;)
            if (_scenes[i].get() != &scene)
                UnloadNow(*_scenes[i]);
        SetActive(&scene);
    }
    _onSceneLoaded.Raise(scene, mode);
    if (operation) {
        operation->_done = true;
        operation->_scene = ref;
        operation->_completed.Raise(*operation);
    }
    return scene;
}

void SceneManager::UnloadNow(Scene& scene) {
    scene._loaded = false;
    // Objects made by OnDestroy callbacks in this scene go with it too.
    for (int round = 0; round < 64 && !scene._roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : scene._roots)
            roots.emplace_back(root.get());
        for (auto& root : roots)
            if (GameObject* object = root.Get())
                DestroyNow(*object);
    }
    if (_activeScene == &scene) {
        Scene* next = nullptr;
        for (const auto& s : _scenes)
            if (s.get() != &scene && s->_loaded) {
                next = s.get();
                break;
            }
        SetActive(next);
    }
    _onSceneUnloaded.Raise(scene);
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != _scenes.end())
        _scenes.erase(it);
}

void SceneManager::CompleteSceneOperations() {
    StepGuard guard(*this);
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

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->_loaded && s->_name == name)
            return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : _scenes)
        if (s->_loaded && s->_buildIndex == buildIndex)
            return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (&scene.GetManager() != this || !scene._loaded) {
        log::Error("SetActiveScene: scene \"{}\" is not loaded; the active scene stays.", scene.GetName());
        return false;
    }
    SetActive(&scene);
    return true;
}

void SceneManager::SetActive(Scene* scene) {
    if (_activeScene == scene)
        return;
    _activeScene = scene;
    if (scene)
        _onActiveSceneChanged.Raise(*scene);
}

GameObject& SceneManager::CreateGameObject(std::string name, Transform* parent) {
    if (parent)
        return parent->GetGameObject().GetScene().CreateGameObject(std::move(name), parent);
    if (_buildingScene)
        return _buildingScene->CreateGameObject(std::move(name));
    if (!_activeScene)
        CreateScene("Untitled");
    return _activeScene->CreateGameObject(std::move(name));
}

// ---- Frame steps

void SceneManager::BeginFrame() {
    ++_frame;
}

void SceneManager::RunFixedUpdate() {
    StepGuard guard(*this);
    RunCallback(&Component::FixedUpdate);
}

void SceneManager::RunUpdate() {
    StepGuard guard(*this);
    // Components made by a Start are started in the same pass.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c || c->_started || c->_destroyed || !c->IsActiveAndEnabled() ||
            c->_gameObject->_destroyRequested)
            continue;
        c->_started = true;
        c->Start();
    }
    std::erase_if(_pendingStart, [](const Ref<Component>& ref) {
        const Component* c = ref.Get();
        return !c || c->_started || c->_destroyed;
    });

    RunCallback(&Component::Update);
}

void SceneManager::RunCallback(void (Component::*callback)()) {
    // Components made during the walk wait for the next one: the count is taken first.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_started && !c->_destroyed && c->IsActiveAndEnabled() &&
            !c->_gameObject->_destroyRequested)
            (c->*callback)();
    }
}

void SceneManager::RunLateUpdate() {
    StepGuard guard(*this);
    RunCallback(&Component::LateUpdate);
}

void SceneManager::RunRoutines(float scaledDelta, float unscaledDelta) {
    StepGuard guard(*this);
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        RoutineSlot& slot = *_routines[i];
        if (slot.stopped || slot.startFrame >= _frame)
            continue;
        if (!slot.routine.Step(scaledDelta, unscaledDelta))
            slot.stopped = true;
    }
    // Nothing runs a routine now, so their frames can go.
    std::erase_if(_routines, [](const auto& slot) { return slot->stopped; });
}

// ---- Routines

RoutineHandle SceneManager::StartRoutine(Component& owner, Routine routine) {
    if (!routine.IsValid() || routine.IsDone())
        return {};
    if (owner._destroyed || !owner._gameObject->_activeInHierarchy) {
        log::Error(
            "StartRoutine: object \"{}\" is inactive, so the routine does not start; switch the object on "
            "first.",
            owner._gameObject->GetName());
        return {};
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = _nextRoutineId++;
    slot->owner = &owner;
    slot->routine = std::move(routine);
    slot->startFrame = _frame;
    RoutineSlot& started = *slot;
    _routines.push_back(std::move(slot));
    StepGuard guard(*this);
    started.routine.Begin();
    if (started.routine.IsDone())
        started.stopped = true;
    return RoutineHandle{started.id};
}

void SceneManager::StopRoutine(RoutineHandle handle) {
    for (auto& slot : _routines)
        if (slot->id == handle.id)
            slot->stopped = true;
}

void SceneManager::StopAllRoutines(const Component& owner) {
    for (auto& slot : _routines)
        if (slot->owner == &owner)
            slot->stopped = true;
}

bool SceneManager::IsRoutineRunning(RoutineHandle handle) const {
    for (const auto& slot : _routines)
        if (slot->id == handle.id)
            return !slot->stopped;
    return false;
}

std::size_t SceneManager::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& slot) { return !slot->stopped; }));
}

void SceneManager::StopRoutinesOf(const GameObject& object) {
    for (auto& slot : _routines)
        if (!slot->stopped && &slot->owner->GetGameObject() == &object)
            slot->stopped = true;
}

// ---- Components and activation

void SceneManager::RegisterComponent(Component& component) {
    component._creationOrder = _nextCreationOrder++;
    component._registryIndex = _components.size();
    _components.push_back(&component);
    _pendingStart.emplace_back(component);
}

void SceneManager::EnableComponent(Component& component) {
    if (component._enabledCalled || component._destroyed)
        return;
    component._enabledCalled = true;
    component.OnEnable();
}

void SceneManager::DisableComponent(Component& component) {
    if (!component._enabledCalled)
        return;
    component._enabledCalled = false;
    component.OnDisable();
}

void SceneManager::RefreshActivation(GameObject& object) {
    const bool parentActive = object._parent ? object._parent->_activeInHierarchy : true;
    const bool active = object._activeSelf && parentActive;
    if (active != object._activeInHierarchy) {
        object._activeInHierarchy = active;
        if (!active)
            StopRoutinesOf(object);
        // Components added by these callbacks see the new state themselves, so the count is fixed here.
        const std::size_t count = object._components.size();
        for (std::size_t i = 0; i < count && object._activeInHierarchy == active; ++i) {
            Component& c = *object._components[i];
            if (c._destroyed)
                continue;
            if (active) {
                if (!c._awoken) {
                    c._awoken = true;
                    c.Awake();
                }
                if (c._enabled && object._activeInHierarchy)
                    EnableComponent(c);
            } else {
                DisableComponent(c);
            }
        }
    }
    std::vector<Ref<GameObject>> children;
    children.reserve(object._children.size());
    for (const auto& child : object._children)
        children.emplace_back(child.get());
    for (auto& child : children)
        if (GameObject* c = child.Get(); c && c->_parent == &object)
            RefreshActivation(*c);
}

// ---- Destruction

void SceneManager::Destroy(GameObject& object) {
    if (object._destroyRequested)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        o->_destroyRequested = true;
    StepGuard guard(*this);
    _objectsToDestroy.emplace_back(object);
}

void SceneManager::Destroy(Component& component) {
    if (&component == component._gameObject->_transform) {
        log::Error(
            "Destroy: the transform of \"{}\" cannot be destroyed on its own; destroy the object instead.",
            component._gameObject->GetName());
        return;
    }
    if (component._destroyRequested)
        return;
    component._destroyRequested = true;
    StepGuard guard(*this);
    _componentsToDestroy.emplace_back(component);
}

void SceneManager::Flush() {
    ++_blocked;
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        auto components = std::move(_componentsToDestroy);
        auto objects = std::move(_objectsToDestroy);
        _componentsToDestroy.clear();
        _objectsToDestroy.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get())
                DestroyNow(*c);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get())
                DestroyNow(*o);
    }
    --_blocked;
    CompactComponents();
}

void SceneManager::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root._children)
        CollectSubtree(*child, out);
}

void SceneManager::DestroyNow(GameObject& object) {
    Ref<GameObject> self(object);
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& ref : refs)
        if (GameObject* o = ref.Get()) {
            o->_destroyRequested = true;
            StopRoutinesOf(*o);
            for (std::size_t i = 0; i < o->_components.size(); ++i)
                DisableComponent(*o->_components[i]);
        }
    for (auto& ref : refs)
        if (GameObject* o = ref.Get())
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (c._destroyed)
                    continue;
                c._destroyed = true;
                if (c._awoken && &c != o->_transform)
                    c.OnDestroy();
            }
    if (!self.IsAlive())
        return;

    // Whatever the callbacks added below goes too, without callbacks of its own.
    subtree.clear();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        for (auto& c : o->_components) {
            c->_destroyed = true;
            StopAllRoutines(*c);
            if (c->_creationOrder != 0 && c->_registryIndex < _components.size() &&
                _components[c->_registryIndex] == c.get()) {
                _components[c->_registryIndex] = nullptr;
                _needsCompaction = true;
            }
        }

    auto& siblings = object._parent ? object._parent->_children : object._scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end())
        return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
}

void SceneManager::DestroyNow(Component& component) {
    GameObject& object = *component._gameObject;
    Ref<Component> self(component);
    StopAllRoutines(component);
    DisableComponent(component);
    if (!self.IsAlive() || component._destroyed)
        return;
    component._destroyed = true;
    if (component._awoken)
        component.OnDestroy();
    if (!self.IsAlive())
        return;
    if (component._creationOrder != 0 && _components[component._registryIndex] == &component) {
        _components[component._registryIndex] = nullptr;
        _needsCompaction = true;
    }
    auto it = std::find_if(object._components.begin(), object._components.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != object._components.end())
        object._components.erase(it);
}

void SceneManager::CompactComponents() {
    if (!_needsCompaction || _blocked > 0)
        return;
    _needsCompaction = false;
    std::size_t next = 0;
    for (Component* c : _components)
        if (c) {
            c->_registryIndex = next;
            _components[next++] = c;
        }
    _components.resize(next);
}

}  // namespace engine
