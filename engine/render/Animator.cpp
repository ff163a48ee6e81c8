#include "engine/render/Animator.h"

#include <cmath>

namespace engine {

void Animator::SetFloat(PropertyId id, float target, float dampTime, float deltaTime) {
    if (dampTime <= 0.0f) {
        SetFloat(id, target);
        return;
    }
    const float current = GetFloat(id);
    // Exponential approach: frame-rate independent and never overshoots.
    const float step = 1.0f - std::exp(-(deltaTime > 0.0f ? deltaTime : 0.0f) / dampTime);
    SetFloat(id, current + (target - current) * step);
}

float Animator::GetFloat(PropertyId id) const {
    auto it = _parameters.find(id.value);
    return it == _parameters.end() ? 0.0f : it->second;
}

}  // namespace engine
