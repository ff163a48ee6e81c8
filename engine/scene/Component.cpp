/*
 * Forwards a component's requests to its scene manager and keeps its switches in step with the
 * registry that runs the callbacks. Everything is reached through _gameObject, which is null
 * during construction, so a constructor must not call these methods.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() = default;

Scene* Component::GetScene() const {
    return &_gameObject->GetScene();
}

SceneManager& Component::GetScenes() const {
    return _gameObject->GetScenes();
}

Engine* Component::GetEngine() const {
    return GetScenes().GetEngine();
}

void Component::SetWantsUpdate(bool wants) {
    if (_wantsUpdate == wants)
        return;
    _wantsUpdate = wants;
    // Not listed anywhere yet (or any more): switching on lists it as it now asks.
    if (_enabledCalled)
        GetScenes().GetComponentRegistry().RelistUpdate(*this);
}

// Repeating the current state does nothing, so OnEnable and OnDisable are not called twice for one
// switch.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed)
        return;
    _enabled = enabled;
    // On an inactive object only the flag changes; the registry is left alone.
    if (!_gameObject->ActiveInHierarchy())
        return;
    ComponentRegistry& components = GetScenes().GetComponentRegistry();
    ComponentRegistry::StepGuard guard(components);
    if (enabled)
        components.Enable(*this);
    else
        components.Disable(*this);
}

// The routine is moved on to the scene manager, with this component passed as its owner so that
// StopAllRoutines can find it.
RoutineHandle Component::StartRoutine(Routine routine) {
    return GetScenes().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetScenes().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    GetScenes().StopAllRoutines(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return GetScenes().IsRoutineRunning(handle);
}

void Component::Destroy() {
    GetScenes().Destroy(*this);
}

}  // namespace engine
