/*
 * Calls the per-frame callbacks of components, switches components on and off, and destroys them.
 * Enable puts a registered component into the walk lists its type needs, and the Run methods go
 * over those lists. Destroy queues its target, and Flush empties the queue when the outermost
 * StepGuard ends, then closes the gaps left in the component list. Callbacks may change the scene,
 * so flags are written before one runs and state that later steps depend on is checked again
 * afterwards.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registries.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// The count drops before the test, so the guard that brings it to zero flushes. Flush raises it
// again, which keeps guards made by its callbacks from flushing too.
ComponentRegistry::StepGuard::~StepGuard() {
    if (--_registry._blocked == 0)
        _registry.Flush();
}

ComponentRegistry::ComponentRegistry(RoutineScheduler& routines)
    : _routines(routines), _registries(new Registries(*this)) {}

ComponentRegistry::~ComponentRegistry() = default;

void ComponentRegistry::ReplayEnabled(TypedRegistryBase& registry) const {
    for (Component* c : _components)
        if (c && c->_enabledCalled)
            registry.Enabled(*c);
}

// ---- Frame steps

void ComponentRegistry::RunFixedUpdate() {
    if (_fixedUpdates.IsEmpty())
        return;
    StepGuard guard(*this);
    RunCallback(_fixedUpdates, &Component::FixedUpdate);
}

void ComponentRegistry::RunUpdate() {
    StepGuard guard(*this);
    // Components made or switched on by a Start, later in creation order, are started in the same pass.
    _starts.Walk([this](Component& c) {
        if (c._started || c._destroyed || !c.IsActiveAndEnabled() || c._gameObject->_destroyRequested)
            return;
        // Marked and dequeued before the call: List and Delist touch _starts only while _started
        // is false, so a Start that toggles its own component cannot queue it again.
        c._started = true;
        _starts.Remove(c);
        c.Start();
    });
    RunCallback(_updates, &Component::Update);
}

void ComponentRegistry::RunLateUpdate() {
    StepGuard guard(*this);
    RunCallback(_lateUpdates, &Component::LateUpdate);
}

void ComponentRegistry::RunBeforeDraw() {
    if (_beforeDraws.IsEmpty())
        return;
    StepGuard guard(*this);
    RunCallback(_beforeDraws, &Component::BeforeDraw);
}

void ComponentRegistry::RunCallback(CallbackList& list, void (Component::*callback)()) {
    // Components made during the walk are not started yet, so they wait for the next one.
    list.Walk([callback](Component& c) {
        if (c._started && !c._destroyed && c.IsActiveAndEnabled() && !c._gameObject->_destroyRequested)
            (c.*callback)();
    });
}

// ---- Components and activation

void ComponentRegistry::Register(Component& component) {
    // Numbers begin at 1; 0 marks a component that was never registered, which List and Delist
    // test for.
    component._creationOrder = _nextCreationOrder++;
    component._registryIndex = _components.size();
    _components.push_back(&component);
    _starts.Reserve(++_registeredCount);
    if (component._callbacks.update)
        _updates.Reserve(++_updateCount);
    if (component._callbacks.lateUpdate)
        _lateUpdates.Reserve(++_lateUpdateCount);
    if (component._callbacks.fixedUpdate)
        _fixedUpdates.Reserve(++_fixedUpdateCount);
    if (component._callbacks.beforeDraw)
        _beforeDraws.Reserve(++_beforeDrawCount);
}

void ComponentRegistry::List(Component& component) {
    // Transforms are never registered and have no callbacks.
    if (component._creationOrder == 0)
        return;
    if (!component._started)
        _starts.Add(component);
    if (component._callbacks.update && component._wantsUpdate)
        _updates.Add(component);
    if (component._callbacks.lateUpdate)
        _lateUpdates.Add(component);
    if (component._callbacks.fixedUpdate)
        _fixedUpdates.Add(component);
    if (component._callbacks.beforeDraw)
        _beforeDraws.Add(component);
}

void ComponentRegistry::Delist(Component& component) {
    if (component._creationOrder == 0)
        return;
    if (!component._started)
        _starts.Remove(component);
    // Called even when _wantsUpdate is false and RelistUpdate already took the component out, so
    // Remove has to accept one that is not listed.
    if (component._callbacks.update)
        _updates.Remove(component);
    if (component._callbacks.lateUpdate)
        _lateUpdates.Remove(component);
    if (component._callbacks.fixedUpdate)
        _fixedUpdates.Remove(component);
    if (component._callbacks.beforeDraw)
        _beforeDraws.Remove(component);
}

void ComponentRegistry::RelistUpdate(Component& component) {
    if (component._creationOrder == 0 || !component._callbacks.update)
        return;
    if (component._wantsUpdate)
        _updates.Add(component);
    else
        _updates.Remove(component);
}

void ComponentRegistry::Enable(Component& component) {
    if (component._enabledCalled || component._destroyed)
        return;
    // Set first, so an Enable made from within OnEnable returns at once. OnEnable comes last, when
    // a Disable from inside it finds the lists and typed registries complete.
    component._enabledCalled = true;
    List(component);
    // Transforms are never registered, so no typed registry lists them.
    if (component._creationOrder != 0)
        _registries->Enabled(component);
    component.OnEnable();
}

void ComponentRegistry::Disable(Component& component) {
    if (!component._enabledCalled)
        return;
    component._enabledCalled = false;
    Delist(component);
    if (component._creationOrder != 0)
        _registries->Disabled(component);
    component.OnDisable();
}

// Combines the object's own flag with its parent's state, which must already be up to date: true
// under an inactive parent gives false. Children are visited even when this object's state did not
// change.
void ComponentRegistry::RefreshActivation(GameObject& object) {
    const bool parentActive = object._parent ? object._parent->_activeInHierarchy : true;
    const bool active = object._activeSelf && parentActive;
    if (active != object._activeInHierarchy) {
        // Written before any callback, so a nested SetActive compares against the new state. If
        // one flips it back, the loop condition ends this pass, as the nested call has handled the
        // components.
        object._activeInHierarchy = active;
        if (!active)
            _routines.StopAllOf(object);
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
                    Enable(c);
            } else {
                Disable(c);
            }
        }
    }
    // The children as they stand now, kept on a stack shared by every level so that showing and hiding
    // allocate nothing once it has grown; the callbacks below may push above them or reallocate it.
    const std::size_t first = _activationStack.size();
    for (const auto& child : object._children)
        _activationStack.emplace_back(child.get());
    // With three children pushed at 0 to 2, end is 3; a child's own call pushes from 3 up and
    // shrinks back to 3. Entries are read through their Ref, as a callback may destroy or
    // re-parent a child before its turn.
    const std::size_t end = _activationStack.size();
    for (std::size_t i = first; i < end; ++i)
        if (GameObject* c = _activationStack[i].Get(); c && c->_parent == &object)
            RefreshActivation(*c);
    _activationStack.resize(first);
}

// ---- Destruction

void ComponentRegistry::Destroy(GameObject& object) {
    if (object._destroyRequested)
        return;
    std::vector<GameObject*> subtree;
    // The whole subtree is marked at once, so the frame walks skip it from here on and a later
    // Destroy of a descendant returns early.
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        o->_destroyRequested = true;
    // Inside a step the count goes from 1 to 2 and back, and the object waits. Outside one it goes
    // from 0 to 1 and back to 0, so Flush destroys the object before this method returns.
    StepGuard guard(*this);
    _objectsToDestroy.emplace_back(object);
}

void ComponentRegistry::Destroy(Component& component) {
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

void ComponentRegistry::Flush() {
    // Held above zero so that a Destroy from OnDisable or OnDestroy only queues; the loop then
    // picks it up in another round.
    ++_blocked;
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        // Moved to locals because callbacks may append to the members during the loops below. A
        // Ref gives null when its target already went with an earlier one.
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
    Compact();
}

void ComponentRegistry::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root._children)
        CollectSubtree(*child, out);
}

void ComponentRegistry::DestroyNow(GameObject& object) {
    Ref<GameObject> self(object);
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Weak handles are taken before any callback runs, as a callback can destroy objects of this
    // subtree. The first pass disables the whole subtree before the second sends any OnDestroy.
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& ref : refs)
        if (GameObject* o = ref.Get()) {
            o->_destroyRequested = true;
            _routines.StopAllOf(*o);
            for (std::size_t i = 0; i < o->_components.size(); ++i)
                Disable(*o->_components[i]);
        }
    for (auto& ref : refs)
        if (GameObject* o = ref.Get())
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (c._destroyed)
                    continue;
                // Set before OnDestroy, so Enable refuses the component and GetComponent no longer
                // finds it. One that was never awoken gets no OnDestroy.
                c._destroyed = true;
                if (c._awoken && &c != o->_transform)
                    c.OnDestroy();
            }
    if (!self.IsAlive())
        return;

    // Whatever the callbacks added below goes too, without callbacks of its own.
    subtree.clear();
    // Collected afresh, as the old pointers may be stale and children may have been added.
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        for (auto& c : o->_components) {
            c->_destroyed = true;
            _routines.StopAll(*c);
            Unlist(*c);
        }

    auto& siblings = object._parent ? object._parent->_children : object._scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end())
        return;
    // Moved out before the erase, so the destructors run on return, when the sibling list is
    // already consistent.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
}

void ComponentRegistry::DestroyNow(Component& component) {
    GameObject& object = *component._gameObject;
    // OnDisable or OnDestroy may destroy the component itself, so each is followed by a liveness
    // check before it is touched again.
    Ref<Component> self(component);
    _routines.StopAll(component);
    Disable(component);
    if (!self.IsAlive() || component._destroyed)
        return;
    component._destroyed = true;
    if (component._awoken)
        component.OnDestroy();
    if (!self.IsAlive())
        return;
    Unlist(component);
    auto it = std::find_if(object._components.begin(), object._components.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != object._components.end())
        object._components.erase(it);
}

void ComponentRegistry::Unlist(Component& component) {
    // Its OnDisable may have switched it back on; a destroyed component leaves its typed registries anyway.
    if (component._enabledCalled) {
        component._enabledCalled = false;
        Delist(component);
        if (component._creationOrder != 0)
            _registries->Disabled(component);
    }
    // The slot must still hold this component, so a repeated call lowers the counts only once.
    if (component._creationOrder != 0 && component._registryIndex < _components.size() &&
        _components[component._registryIndex] == &component) {
        // Nulled, not erased, so the indexes of the others stay valid until Compact.
        _components[component._registryIndex] = nullptr;
        _needsCompaction = true;
        --_registeredCount;
        _updateCount -= component._callbacks.update ? 1 : 0;
        _lateUpdateCount -= component._callbacks.lateUpdate ? 1 : 0;
        _fixedUpdateCount -= component._callbacks.fixedUpdate ? 1 : 0;
        _beforeDrawCount -= component._callbacks.beforeDraw ? 1 : 0;
    }
}

// Slides the survivors down in place, keeping creation order: A, null, C becomes A, C, and C's
// index goes from 2 to 1. Writing never overtakes reading, as next grows only on a live entry.
void ComponentRegistry::Compact() {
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
