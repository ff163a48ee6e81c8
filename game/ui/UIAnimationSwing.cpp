/*
 * Swings an element by setting its z angle from a sine of game time.
 */
#include "game/ui/UIAnimationSwing.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace game {

void UIAnimationSwing::Construct(const engine::Time& time) {
    _time = &time;
}

void UIAnimationSwing::Awake() {
    _transformCached = &GetTransform();
}

void UIAnimationSwing::Update() {
    if (_time == nullptr)
        return;
    // Taken from absolute time, so no error builds up; the default frequency of 5 gives a full
    // swing about every 1.26 s.
    const double angle = swingMagnitude * std::sin(_time->GameTime() * swingFrequency);
    _transformCached->SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, static_cast<float>(angle)));
}

}  // namespace game
