#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenBody.h"

namespace engine {

class Transform;

/// Shakes a transform's local scale around its start by a fading `punch` and lands back on the start.
/// The ease is ignored: the punch has its own shape.
class PunchTween final : public TweenBody {
public:
    /// `halfWaves` swings in all; `elasticity` (0..1) is how far each swing back goes past the start.
    PunchTween(Transform& transform, const Vec3& punch, int halfWaves, float elasticity);

    void Begin() override;
    void Apply(float progress, Ease ease) override;

    /// Offset from the start at `progress`, for a punch of 1.
    static float Offset(float progress, int halfWaves, float elasticity);

private:
    Transform& _transform;
    Vec3 _punch;
    int _halfWaves;
    float _elasticity;
    Vec3 _start{1.0f};
};

}  // namespace engine
