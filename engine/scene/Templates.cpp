/*
 * Makes objects from builder functions kept by string id. Each Instantiate form looks the id up,
 * has the SceneManager create an object named after it, places that object when a position and
 * rotation are given, and last runs the builder on it. The forms differ only in whether the scene
 * is named and whether the root is placed.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

void Templates::Register(const std::string& id, Builder builder) {
    if (_builders.count(id))
        log::Warning("Template \"{}\" is registered again; the new builder replaces the old one.", id);
    // A build already running works on its own copy, so only later Instantiate calls see the
    // replacement.
    _builders[id] = std::move(builder);
}

std::optional<Templates::Builder> Templates::Find(const std::string& id) const {
    auto it = _builders.find(id);
    if (it == _builders.end()) {
        log::Error("Instantiate: no template \"{}\" is registered; nothing is made.", id);
        return std::nullopt;
    }
    return it->second;
}

GameObject* Templates::Build(const Builder& builder, GameObject& root) {
    // Calling an empty std::function would throw, so a template registered with one yields just
    // the bare object.
    if (builder)
        builder(root);
    return &root;
}

GameObject* Templates::Instantiate(const std::string& id, Scene& scene, const Vec3& position,
                                   const Quat& rotation, Transform* parent) {
    // Looked up before anything is created, so an unknown id leaves no stray object behind.
    const std::optional<Builder> builder = Find(id);
    if (!builder)
        return nullptr;
    GameObject& root = _scenes.CreateGameObject(scene, id, parent);
    // Placed before the builder runs, so the builder already sees the root's requested world
    // placement.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return Build(*builder, root);
}

GameObject* Templates::Instantiate(const std::string& id, Scene& scene, Transform* parent) {
    const std::optional<Builder> builder = Find(id);
    if (!builder)
        return nullptr;
    return Build(*builder, _scenes.CreateGameObject(scene, id, parent));
}

GameObject* Templates::Instantiate(const std::string& id, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
    const std::optional<Builder> builder = Find(id);
    if (!builder)
        return nullptr;
    GameObject& root = _scenes.CreateGameObject(id, parent);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return Build(*builder, root);
}

GameObject* Templates::Instantiate(const std::string& id, Transform* parent) {
    const std::optional<Builder> builder = Find(id);
    if (!builder)
        return nullptr;
    return Build(*builder, _scenes.CreateGameObject(id, parent));
}

}  // namespace engine
