/*
 * Turns tween progress into a local scale that swings around the scale read in Begin, which must
 * run before Apply.
 */
#include "engine/tween/PunchTween.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"

namespace engine {

PunchTween::PunchTween(Transform& transform, const Vec3& punch, int halfWaves, float elasticity)
    : _transform(transform), _punch(punch), _halfWaves(halfWaves), _elasticity(math::Clamp01(elasticity)) {}

void PunchTween::Begin() {
    _start = _transform.LocalScale();
}

void PunchTween::Apply(float progress, Ease /*ease*/) {
    // Both ends write the stored start exactly, as sin of a multiple of pi is not quite 0 in
    // floats.
    if (progress >= 1.0f || progress <= 0.0f) {
        _transform.SetLocalScale(_start);
        return;
    }
    _transform.SetLocalScale(_start + _punch * Offset(progress, _halfWaves, _elasticity));
}

float PunchTween::Offset(float progress, int halfWaves, float elasticity) {
    const float t = math::Clamp01(progress);
    // With 5 half waves, elasticity 0.5 and progress 0.3, the sine is -1, cut to -0.5 and faded by
    // 0.7 to -0.35.
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(halfWaves) * t);
    // Swings towards the punch have full height; swings back are cut down by the elasticity.
    const float swing = wave >= 0.0f ? wave : wave * elasticity;
    return swing * (1.0f - t);
}

}  // namespace engine
