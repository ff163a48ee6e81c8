/*
 * A scene owns its root objects and each parent object owns its children, so a new object is
 * handed either to the roots here or to its parent.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : _manager(&manager), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
    GameObject& created = *object;
    if (parent) {
        GameObject& parentObject = parent->GetGameObject();
        // The parent's scene replaces the one given to the constructor, so both agree even when
        // the call was made on another scene.
        created._scene = parentObject._scene;
        created._parent = &parentObject;
        // Under a parent that is off in the hierarchy, the new object starts off in it too.
        created._activeInHierarchy = parentObject._activeInHierarchy;
        parentObject._children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return created;
}

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& root : _roots) {
        // Each root is searched to the bottom before the next, so a deep match under the first
        // root beats a second root of that name.
        if (root->GetName() == name)
            return root.get();
        if (GameObject* found = root->FindChild(name))
            return found;
    }
    return nullptr;
}

}  // namespace engine
