#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/CallbackList.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class GameObject;
class Registries;
class RoutineScheduler;
class TypedRegistryBase;

/// Every live component in creation order, their activation callbacks and their destruction; the
/// per-frame walks go over lists of the switched-on components whose type has that callback, so an
/// inactive pooled component, or one without the callback, costs a frame nothing. Structural changes never
/// happen mid-walk: destroying while a StepGuard lives is deferred to the end of the outermost one.
class ComponentRegistry {
public:
    explicit ComponentRegistry(RoutineScheduler& routines);
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// Keeps structural changes out of a traversal while it lives: destroys requested meanwhile
    /// happen when the outermost guard ends.
    class StepGuard {
    public:
        explicit StepGuard(ComponentRegistry& registry) : _registry(registry) { ++_registry._blocked; }
        ~StepGuard();
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;

    private:
        ComponentRegistry& _registry;
    };

    /// True while a step runs: destroying is then deferred to the step's end.
    bool IsInStep() const { return _blocked > 0; }

    /// Nothing at all while no switched-on component has a FixedUpdate.
    void RunFixedUpdate();
    /// Start of components not yet started, then Update of every started one, in creation order.
    void RunUpdate();
    void RunLateUpdate();
    /// Only for a frame that will be drawn.
    void RunBeforeDraw();

    /// Switched-on components each walk calls (or, for starts, waits to start): what a frame costs.
    std::size_t UpdateListSize() const { return _updates.Size(); }
    std::size_t LateUpdateListSize() const { return _lateUpdates.Size(); }
    std::size_t FixedUpdateListSize() const { return _fixedUpdates.Size(); }
    std::size_t BeforeDrawListSize() const { return _beforeDraws.Size(); }
    std::size_t PendingStartCount() const { return _starts.Size(); }

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys the object and everything below it now, callbacks included, even inside a step; for a
    /// scene that is going.
    void DestroyNow(GameObject& object);

    Registries& GetRegistries() { return *_registries; }
    const Registries& GetRegistries() const { return *_registries; }
    /// Tells a new typed registry about every component switched on so far, in creation order.
    void ReplayEnabled(TypedRegistryBase& registry) const;

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    void Register(Component& component);
    // Awake, OnEnable or OnDisable for components whose object's hierarchy state changed.
    void RefreshActivation(GameObject& object);
    void Enable(Component& component);
    void Disable(Component& component);
    // Calls one per-frame callback of every started, active and enabled component of its list.
    void RunCallback(CallbackList& list, void (Component::*callback)());
    // Puts a component switched on into the walks its type has, and takes it out again.
    void List(Component& component);
    void Delist(Component& component);
    // Into or out of the Update walk as the component now asks.
    void RelistUpdate(Component& component);
    void DestroyNow(Component& component);
    void Unlist(Component& component);
    void Flush();
    void Compact();
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

    RoutineScheduler& _routines;
    std::unique_ptr<Registries> _registries;
    // Every live component in creation order; destroyed ones leave null until compacted.
    std::vector<Component*> _components;
    std::uint64_t _nextCreationOrder = 1;
    std::vector<Ref<GameObject>> _objectsToDestroy;
    std::vector<Ref<Component>> _componentsToDestroy;
    // Switched on and not yet started, in creation order: a start is queued when first switched on.
    CallbackList _starts;
    CallbackList _updates;
    CallbackList _lateUpdates;
    CallbackList _fixedUpdates;
    CallbackList _beforeDraws;
    // Registered components that could be in each list, so the room is made as they are made.
    std::size_t _registeredCount = 0;
    std::size_t _updateCount = 0;
    std::size_t _lateUpdateCount = 0;
    std::size_t _fixedUpdateCount = 0;
    std::size_t _beforeDrawCount = 0;
    // The children RefreshActivation still has to visit, level above level.
    std::vector<Ref<GameObject>> _activationStack;
    int _blocked = 0;
    bool _needsCompaction = false;
};

}  // namespace engine
