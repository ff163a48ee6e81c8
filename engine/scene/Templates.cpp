#include "engine/scene/Templates.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

void Templates::Register(const std::string& id, Builder builder) {
    if (_builders.count(id))
        log::Warning("Template \"{}\" is registered again; the new builder replaces the old one.", id);
    _builders[id] = std::move(builder);
}

GameObject* Templates::Instantiate(const std::string& id, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
    auto it = _builders.find(id);
    if (it == _builders.end()) {
        log::Error("Instantiate: no template \"{}\" is registered; nothing is made.", id);
        return nullptr;
    }
    // A copy, so a builder that registers templates cannot pull its own code away.
    Builder builder = it->second;
    GameObject& root = _scenes.CreateGameObject(id, parent);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    if (builder)
        builder(root);
    return &root;
}

GameObject* Templates::Instantiate(const std::string& id, Transform* parent) {
    auto it = _builders.find(id);
    if (it == _builders.end()) {
        log::Error("Instantiate: no template \"{}\" is registered; nothing is made.", id);
        return nullptr;
    }
    Builder builder = it->second;
    GameObject& root = _scenes.CreateGameObject(id, parent);
    if (builder)
        builder(root);
    return &root;
}

}  // namespace engine
