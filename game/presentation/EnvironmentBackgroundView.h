#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

/// The backdrop inside the camera rig; each stage's environment puts its material on the renderer.
class EnvironmentBackgroundView : public engine::Component {
public:
    engine::GameObject* gameObjectCached = nullptr;
    engine::MeshRenderer* rendererCached = nullptr;

protected:
    void Awake() override;
};

}  // namespace game
