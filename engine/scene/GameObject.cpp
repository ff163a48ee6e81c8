/*
 * Builds objects around their one transform, switches them on and off, and takes ownership of
 * added components. Activation and registration go through the ComponentRegistry under a
 * StepGuard, while destroying and creating are passed on to the scene manager and the scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    _transform->_gameObject = this;
    // The transform has no callbacks, so it stays out of the per-frame lists.
    _transform->_awoken = true;
    _transform->_started = true;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

SceneManager& GameObject::GetScenes() const {
    return _scene->GetManager();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    ComponentRegistry& components = GetScenes().GetComponentRegistry();
    // Holds back destroys requested by the callbacks until the whole tree has its new state.
    ComponentRegistry::StepGuard guard(components);
    components.RefreshActivation(*this);
}

void GameObject::Destroy() {
    GetScenes().Destroy(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    return _scene->CreateGameObject(std::move(name), _transform);
}

// A child's whole subtree is searched before its next sibling, and this object's own name is not
// tested.
GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : _children) {
        if (child->_name == name)
            return child.get();
        if (GameObject* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    ComponentRegistry& components = GetScenes().GetComponentRegistry();
    ComponentRegistry::StepGuard guard(components);
    components.Register(c);
    if (_activeInHierarchy) {
        // Set before the call, so a SetActive inside Awake cannot awake the component a second
        // time.
        c._awoken = true;
        c.Awake();
        if (c._enabled && !c._destroyed && _activeInHierarchy)
            components.Enable(c);
    }
}

}  // namespace engine
