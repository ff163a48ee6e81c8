/*
 * Turns an element a little each frame, in proportion to the frame time.
 */
#include "game/ui/RotateUIView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace game {

void RotateUIView::Construct(const engine::Time& time) {
    _time = &time;
}

void RotateUIView::Awake() {
    _transformCached = &GetTransform();
}

void RotateUIView::Update() {
    if (_time == nullptr)
        return;
    // A frame of 0.02 s turns it by 2.4 degrees, and a full turn takes 3 s.
    const float radians = glm::radians(kRotateSpeed * _time->DeltaTime());
    const engine::Quat turn = glm::angleAxis(radians, engine::Vec3(0.0f, 0.0f, 1.0f));
    _transformCached->SetLocalRotation(_transformCached->LocalRotation() * turn);
}

}  // namespace game
