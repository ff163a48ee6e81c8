/*
 * Stores animation parameters in a short list searched by id; a write updates the entry found or
 * appends a new one, and the damped write builds on the plain read and write.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::size_t kExpectedParameters = 4;
}  // namespace

Animator::Animator() {
    _parameters.reserve(kExpectedParameters);
}

const Animator::Parameter* Animator::Find(PropertyId id) const {
    for (const Parameter& p : _parameters)
        if (p.id == id.value)
            return &p;
    return nullptr;
}

void Animator::SetFloat(PropertyId id, float value) {
    const auto it = std::find_if(_parameters.begin(), _parameters.end(),
                                 [&](const Parameter& p) { return p.id == id.value; });
    if (it != _parameters.end())
        it->value = value;
    else
        _parameters.push_back({id.value, value});
}

void Animator::SetFloat(PropertyId id, float target, float dampTime, float deltaTime) {
    if (dampTime <= 0.0f) {
        SetFloat(id, target);
        return;
    }
    // An unwritten parameter starts from 0. With dampTime and deltaTime both 0.1, step is about
    // 0.63, so a target of 1 gives 0.63. A negative deltaTime leaves the value unchanged.
    const float current = GetFloat(id);
    // Exponential approach: frame-rate independent and never overshoots.
    const float step = 1.0f - std::exp(-(deltaTime > 0.0f ? deltaTime : 0.0f) / dampTime);
    SetFloat(id, current + (target - current) * step);
}

float Animator::GetFloat(PropertyId id) const {
    const Parameter* p = Find(id);
    return p == nullptr ? 0.0f : p->value;
}

}  // namespace engine
