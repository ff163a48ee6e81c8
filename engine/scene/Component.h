#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Tracked.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class SceneManager;
class Transform;

/// Behaviour attached to a GameObject. The engine calls the protected callbacks:
/// Awake when created (or when its object first becomes active), OnEnable/OnDisable as it switches,
/// Start before its first Update, Update and LateUpdate every frame, FixedUpdate every fixed step,
/// BeforeDraw just before a frame is drawn (never while nothing draws, as headless), OnDestroy when
/// destroyed. Per-frame callbacks run in creation order over every loaded scene; a type
/// that leaves a per-frame callback alone is never walked for it.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene* GetScene() const;
    SceneManager& GetScenes() const;
    /// The engine that runs this component's scenes; null only for a scene manager made without one.
    Engine* GetEngine() const;

    bool IsEnabled() const { return _enabled; }
    /// A disabled component gets no Start, Update, LateUpdate or FixedUpdate.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once until its first wait, then once per
    /// frame after Update. It ends when this component's object is switched off or destroyed.
    /// Returns an invalid handle, with an error line, when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    /// Shorthand for GetGameObject().GetComponent<T>() and friends.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Destroys this component at the end of the current step (at once outside a frame).
    void Destroy();

    Ref<Component> GetRef() { return Ref<Component>(this); }

    /// Order of creation across every scene; per-frame callbacks and typed registries follow it.
    std::uint64_t CreationOrder() const { return _creationOrder; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    /// For work only the picture needs: nothing the game decides may depend on it.
    virtual void BeforeDraw() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// A component with nothing to do for a while leaves the Update walk until it asks again, and costs
    /// a frame nothing meanwhile; asking during a walk follows the rule of a component switched on. On
    /// by default.
    void SetWantsUpdate(bool wants);

private:
    friend class ComponentRegistry;
    friend class GameObject;
    friend class RoutineScheduler;

    // The per-frame callbacks a component's type overrides: the frame walks only those it has.
    struct FrameCallbacks {
        bool update = false;
        bool lateUpdate = false;
        bool fixedUpdate = false;
        bool beforeDraw = false;
    };

    // Here T's own override, protected or private, cannot be named while the base's callback can, and a
    // public override has T's type: only a callback no class up to T overrides leaves T out of its walk.
    template <typename T>
    static constexpr FrameCallbacks CallbacksOf() {
        FrameCallbacks callbacks{true, true, true, true};
        if constexpr (requires { &T::Update; })
            callbacks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        if constexpr (requires { &T::LateUpdate; })
            callbacks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        if constexpr (requires { &T::FixedUpdate; })
            callbacks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        if constexpr (requires { &T::BeforeDraw; })
            callbacks.beforeDraw = !std::is_same_v<decltype(&T::BeforeDraw), void (Component::*)()>;
        return callbacks;
    }

    GameObject* _gameObject = nullptr;
    std::uint64_t _creationOrder = 0;
    // Slot in the component registry's creation-order list.
    std::size_t _registryIndex = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    // OnEnable has been called without a matching OnDisable.
    bool _enabledCalled = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    bool _wantsUpdate = true;
    // Transforms have none; AddComponent sets them from the type.
    FrameCallbacks _callbacks;
};

}  // namespace engine

// The template shorthands above are defined after GameObject.
#include "engine/scene/GameObject.h"
