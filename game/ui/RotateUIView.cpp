#include "game/ui/RotateUIView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void RotateUIView::Awake() {
    _transformCached = &GetTransform();
}

void RotateUIView::Update() {
    engine::Engine* engine = GetEngine();
    if (engine == nullptr)
        return;
    const float radians = glm::radians(kRotateSpeed * engine->GetTime().DeltaTime());
    const engine::Quat turn = glm::angleAxis(radians, engine::Vec3(0.0f, 0.0f, 1.0f));
    _transformCached->SetLocalRotation(_transformCached->LocalRotation() * turn);
}

}  // namespace game
