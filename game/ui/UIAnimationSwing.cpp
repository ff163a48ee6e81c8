#include "game/ui/UIAnimationSwing.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void UIAnimationSwing::Awake() {
    _transformCached = &GetTransform();
}

void UIAnimationSwing::Update() {
    engine::Engine* engine = GetEngine();
    if (engine == nullptr)
        return;
    const double angle = swingMagnitude * std::sin(engine->GetTime().GameTime() * swingFrequency);
    _transformCached->SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, static_cast<float>(angle)));
}

}  // namespace game
