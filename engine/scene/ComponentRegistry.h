#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;
class GameObject;
class Registries;
class RoutineScheduler;
class TypedRegistryBase;

/// Every live component in creation order: the per-frame walks over them, their activation callbacks,
/// and their destruction. Structural changes never happen mid-walk: destroying while a StepGuard lives
/// is deferred to the end of the outermost one.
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

    void RunFixedUpdate();
    /// Start of components not yet started, then Update of every started one, in creation order.
    void RunUpdate();
    void RunLateUpdate();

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
    // Calls one per-frame callback of every started, active and enabled component in creation order.
    void RunCallback(void (Component::*callback)());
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
    std::vector<Ref<Component>> _pendingStart;
    // The children RefreshActivation still has to visit, level above level.
    std::vector<Ref<GameObject>> _activationStack;
    int _blocked = 0;
    bool _needsCompaction = false;
};

}  // namespace engine
