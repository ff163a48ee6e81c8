/*
 * Puts one front on the scene system by passing calls to the part that does the work: the loader
 * for scenes and new objects, the component registry for update steps and destruction, the
 * scheduler for routines. The caller drives a frame by calling the steps in turn; nothing here
 * checks their order. BeginFrame must come before RunRoutines in each frame, since a routine is
 * skipped until the frame count passes the one it started in.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// The registry takes the scheduler and the loader takes the registry, so the members must be
// declared in this order. The loader also gets this manager before it is complete, which works
// because its constructor only stores the reference.
SceneManager::SceneManager(Engine* engine)
    : _engine(engine),
      _routines(std::make_unique<RoutineScheduler>()),
      _components(std::make_unique<ComponentRegistry>(*_routines)),
      _loader(std::make_unique<SceneLoader>(*this, *_components)) {}

SceneManager::~SceneManager() {
    // Components still get OnDisable and OnDestroy, so they can let go of what they hold; every part
    // is still there for what those callbacks do.
    _loader->UnloadAll();
}

// ---- Scenes

void SceneManager::RegisterScene(std::string name, int buildIndex, Builder builder) {
    _loader->RegisterScene(std::move(name), buildIndex, std::move(builder));
}

int SceneManager::RegisterScene(std::string name, Builder builder) {
    return _loader->RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return _loader->IsRegistered(name);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return _loader->LoadSceneAsync(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return _loader->LoadSceneAsync(buildIndex, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return _loader->UnloadSceneAsync(name);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return _loader->UnloadSceneAsync(buildIndex);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return _loader->LoadScene(name, mode);
}

Scene& SceneManager::CreateScene(std::string name) {
    return _loader->CreateScene(std::move(name));
}

std::size_t SceneManager::SceneCount() const {
    return _loader->SceneCount();
}

Scene& SceneManager::GetSceneAt(std::size_t index) const {
    // The index is not checked and must be below SceneCount; positions shift when an earlier scene
    // is unloaded.
    return _loader->GetSceneAt(index);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    return _loader->GetSceneByName(name);
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    return _loader->GetSceneByBuildIndex(buildIndex);
}

Scene* SceneManager::GetActiveScene() const {
    // Null before the first scene and after the last one is unloaded.
    return _loader->GetActiveScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    return _loader->SetActiveScene(scene);
}

GameObject& SceneManager::CreateGameObject(Scene& scene, std::string name, Transform* parent) {
    return _loader->CreateGameObject(scene, std::move(name), parent);
}

GameObject& SceneManager::CreateGameObject(std::string name, Transform* parent) {
    // With no parent, no scene being built and no active scene, the loader makes a scene first.
    return _loader->CreateGameObject(std::move(name), parent);
}

Subscribable<Scene&, LoadSceneMode>& SceneManager::OnSceneLoaded() {
    return _loader->OnSceneLoaded();
}

Subscribable<Scene&>& SceneManager::OnSceneUnloaded() {
    return _loader->OnSceneUnloaded();
}

Subscribable<Scene&>& SceneManager::OnActiveSceneChanged() {
    return _loader->OnActiveSceneChanged();
}

// ---- Frame steps

void SceneManager::BeginFrame() {
    _routines->BeginFrame();
}

void SceneManager::RunFixedUpdate() {
    _components->RunFixedUpdate();
}

void SceneManager::RunUpdate() {
    _components->RunUpdate();
}

void SceneManager::RunRoutines(float scaledDelta, float unscaledDelta) {
    // Stepping resumes game code, which the scheduler expects its caller to guard.
    StepGuard guard(*this);
    _routines->Run(scaledDelta, unscaledDelta);
}

void SceneManager::RunLateUpdate() {
    _components->RunLateUpdate();
}

void SceneManager::RunBeforeDraw() {
    _components->RunBeforeDraw();
}

void SceneManager::CompleteSceneOperations() {
    _loader->CompleteSceneOperations();
}

// ---- Routines

RoutineHandle SceneManager::StartRoutine(Component& owner, Routine routine) {
    // Start runs the routine up to its first wait inside this call, so the guard is needed here as
    // well as in RunRoutines.
    StepGuard guard(*this);
    return _routines->Start(owner, std::move(routine));
}

void SceneManager::StopRoutine(RoutineHandle handle) {
    // No guard is taken: stopping only marks the slot and runs no game code.
    _routines->Stop(handle);
}

void SceneManager::StopAllRoutines(const Component& owner) {
    _routines->StopAll(owner);
}

bool SceneManager::IsRoutineRunning(RoutineHandle handle) const {
    // Also false for a handle with id 0, since ids start at 1.
    return _routines->IsRunning(handle);
}

std::size_t SceneManager::RunningRoutineCount() const {
    return _routines->RunningCount();
}

// ---- Destruction

void SceneManager::Destroy(GameObject& object) {
    _components->Destroy(object);
}

void SceneManager::Destroy(Component& component) {
    _components->Destroy(component);
}

}  // namespace engine
