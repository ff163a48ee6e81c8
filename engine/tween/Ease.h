#pragma once

namespace engine {

/// Shape of a tween's progress. OutQuad is the default: quick off the mark, gentle at the end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

/// Eased fraction of `t` (clamped to 0..1). Exactly 0 at 0 and exactly 1 at 1; the Back curves
/// overshoot in between.
float Eased(Ease ease, float t);

}  // namespace engine
