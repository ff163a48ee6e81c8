#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Tracked.h"

namespace engine {

class Scene;
class SceneManager;
class Transform;

/// A named object in a scene: a Transform, further components and child objects.
/// Made through SceneManager::CreateGameObject, Scene::CreateGameObject, CreateChild or Templates.
class GameObject : public Tracked {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    SceneManager& GetScenes() const;

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Switching off calls OnDisable on the enabled components below and ends their routines.
    void SetActive(bool active);

    /// Destroys this object, its components and its children at the end of the current step
    /// (at once when no frame step is running).
    void Destroy();
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// A new child object (in this object's scene), created active at the local origin.
    GameObject& CreateChild(std::string name);
    GameObject* GetParent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& GetChild(std::size_t index) const { return *_children[index]; }
    /// First descendant (depth first) with this name, or null.
    GameObject* FindChild(const std::string& name) const;

    /// Adds a component; it is awoken at once when the object is active in the hierarchy.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(!std::is_same_v<T, Transform>, "every object already has its one Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->_callbacks = Component::CallbacksOf<T>();
        Attach(std::move(component));
        return ref;
    }

    /// First component of type T on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed)
                return t;
        return nullptr;
    }
    /// The object's T, added when it has none: for what the game makes from a template it expects to
    /// carry a view, so a template authored without one still plays.
    template <typename T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>())
            return *found;
        return AddComponent<T>();
    }
    /// Calls `visit` with each component GetComponents would list, collecting nothing; `visit` must not
    /// add or remove components.
    template <typename T, typename F>
    void ForEachComponent(F&& visit) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed)
                visit(*t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }
    /// This object's or the nearest ancestor's component of type T, skipping inactive objects
    /// unless asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    /// Components of type T on this object and every descendant, depth first in hierarchy order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// Calls `visit` with each component GetComponentsInChildren would list, in its order, collecting
    /// nothing; `visit` must not add, remove or re-parent anything.
    template <typename T, typename F>
    void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        ForEachComponent<T>(visit);
        for (const auto& child : _children)
            child->ForEachComponentInChildren<T>(visit, includeInactive);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }

    Ref<GameObject> GetRef() { return Ref<GameObject>(this); }

private:
    friend class Component;
    friend class ComponentRegistry;
    friend class Scene;
    friend class Transform;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);

    template <typename T>
    void CollectOwn(std::vector<T*>& found) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed)
                found.push_back(t);
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        CollectOwn(found);
        for (const auto& child : _children)
            child->CollectInChildren(found, includeInactive);
    }

    std::string _name;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
};

// Asked for by every frame walk and many per-frame checks, so they inline.
inline Transform& Component::GetTransform() const {
    return *_gameObject->_transform;
}
inline bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->_activeInHierarchy;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
