/*
 * Pure arithmetic behind the warning and the row count; it keeps no state, so equal inputs give
 * equal results.
 */
#include "game/redlight/LightRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace game::light {

float BlinkStep(float blinkingTimer, float blinkingSpeed) {
    const float u = blinkingTimer * blinkingSpeed;
    // Wraps the phase into one blink: speed 5 at 0.3 s gives u = 1.5 and a step of 0.5.
    const float r = engine::math::Clamp(u - 2.0f * std::floor(u / 2.0f), 0.0f, 2.0f);
    return 1.0f - std::fabs(r - 1.0f);
}

int WarningDigit(float blinkingTimer, float warningSeconds) {
    if (!(warningSeconds > 0.0f) || blinkingTimer >= warningSeconds)
        return 0;
    const float share = warningSeconds / static_cast<float>(kWarningDigits);
    const int elapsed = static_cast<int>(std::floor(std::max(0.0f, blinkingTimer) / share));
    // The floor of 1 keeps rounding just before the end from giving 0.
    return std::max(1, kWarningDigits - elapsed);
}

int RowsPassed(const std::vector<float>& rowZs, float moverZ) {
    int passed = 0;
    for (float z : rowZs)
        if (z < moverZ)
            ++passed;
    return passed;
}

}  // namespace game::light
