/*
 * Builds the nested parts of the rig and announces each view through one event shared by all of
 * them.
 */
#include "game/presentation/CameraView.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
engine::Event<CameraView&>& SpawnedEvent() {
    // Local to the function, so it is constructed on first use and ready for a subscriber that
    // comes before any rig.
    static engine::Event<CameraView&> event;
    return event;
}
}  // namespace

engine::Subscribable<CameraView&>& CameraView::CameraSpawned() {
    return SpawnedEvent();
}

bool CameraView::IsComplete() const {
    return positionTransform != nullptr && rotationTransform != nullptr && distanceTransform != nullptr &&
           cameraObject != nullptr;
}

CameraView& CameraView::Build(engine::GameObject& root) {
    // The nesting matters: turning the rotation part swings the distance part, and the camera on
    // it, around the position part.
    engine::GameObject& position = root.CreateChild("Position");
    engine::GameObject& rotation = position.CreateChild("Rotation");
    engine::GameObject& distance = rotation.CreateChild("Distance");
    auto& view = root.AddComponent<CameraView>();
    view.positionTransform = &position.GetTransform();
    view.rotationTransform = &rotation.GetTransform();
    view.distanceTransform = &distance.GetTransform();
    view.cameraObject = &distance.AddComponent<engine::Camera>();
    return view;
}

void CameraView::Start() {
    SpawnedEvent().Raise(*this);
}

}  // namespace game
