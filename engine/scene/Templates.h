#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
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

    /// A new object named after the id, placed at the world position and rotation (under `parent`
    /// when given, else in the active scene), then handed to the builder. Unknown id: error line, null.
    GameObject* Instantiate(const std::string& id, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    /// At the parent's origin (or the world origin).
    GameObject* Instantiate(const std::string& id, Transform* parent = nullptr);

private:
    SceneManager& _scenes;
    std::unordered_map<std::string, Builder> _builders;
};

}  // namespace engine
