#include "engine/tween/Ease.h"

// tweeny's headers use fixed-width integers without including their header.
#include <cstdint>

#include <tweeny/easing.h>

namespace engine {

float Eased(Ease ease, float t) {
    // The ends are exact so that a finished tween lands on its end value to the bit.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOutEasing::run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace engine
