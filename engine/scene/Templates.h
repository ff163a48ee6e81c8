#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class SceneManager;
class Transform;

/// Object templates registered by string id; Instantiate builds a fresh copy.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    explicit Templates(SceneManager& scenes) : _scenes(scenes) {}

    /// An id registered again is replaced, with a warning.
    void Register(const std::string& id, Builder builder);
    bool Has(const std::string& id) const { return _builders.count(id) != 0; }

    /// A new object named after the id at the root of `scene` (or under `parent`, whose scene then
    /// wins), placed at the world position and rotation, then handed to the builder.
    /// Unknown id: error line, null.
    GameObject* Instantiate(const std::string& id, Scene& scene, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    /// At the parent's origin (or the world origin).
    GameObject* Instantiate(const std::string& id, Scene& scene, Transform* parent = nullptr);

    /// The compatibility forms, for callers that do not name a scene yet: under `parent` when given,
    /// else where SceneManager's compatibility CreateGameObject puts objects (the active scene).
    GameObject* Instantiate(const std::string& id, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& id, Transform* parent = nullptr);

private:
    // A copy of the builder of `id`, so a builder that registers templates cannot pull its own code
    // away; nothing, with an error line, for an unknown id.
    std::optional<Builder> Find(const std::string& id) const;
    static GameObject* Build(const Builder& builder, GameObject& root);

    SceneManager& _scenes;
    std::unordered_map<std::string, Builder> _builders;
};

}  // namespace engine
