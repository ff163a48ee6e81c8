#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The camera rig: one part is placed at the centre, one turned, one pushed back along its local z, and
/// the camera rides on the last. The template fills the references.
class CameraView : public engine::Component {
public:
    engine::Transform* positionTransform = nullptr;
    engine::Transform* rotationTransform = nullptr;
    /// Decorations that move with the camera (the background) sit among its children.
    engine::Transform* distanceTransform = nullptr;
    engine::Camera* cameraObject = nullptr;

    /// Raised with the rig on its first frame; the rig lives in the game scene, so nothing owns it.
    static engine::Subscribable<CameraView&>& CameraSpawned();

    /// Every reference is filled.
    bool IsComplete() const;

    /// Builds the bare rig under `root` (position, rotation and distance parts and the camera) and
    /// returns its view; templates add the looks.
    static CameraView& Build(engine::GameObject& root);

protected:
    void Start() override;
};

}  // namespace game
