#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Tracked.h"

namespace engine {

class GameObject;
class SceneManager;
class Transform;

/// One loaded scene: a name, a build index and its root objects.
class Scene : public Tracked {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() override;

    const std::string& GetName() const { return _name; }
    /// -1 for a scene made at run time rather than registered.
    int GetBuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    SceneManager& GetManager() const { return *_manager; }

    /// A new active object at the origin, at this scene's root or under `parent` (which may move it to
    /// the parent's scene).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    std::size_t RootCount() const { return _roots.size(); }
    GameObject& GetRoot(std::size_t index) const { return *_roots[index]; }
    std::vector<GameObject*> GetRootObjects() const;
    /// First object with this name, depth first from the roots, or null.
    GameObject* Find(const std::string& name) const;

    Ref<Scene> GetRef() { return Ref<Scene>(this); }

private:
    friend class ComponentRegistry;
    friend class GameObject;
    friend class SceneLoader;
    friend class Transform;

    Scene(SceneManager& manager, std::string name, int buildIndex);

    SceneManager* _manager;
    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
