#pragma once

#include <vector>

namespace game::light {

/// The warning blink's phase: rises linearly from 0 to 1 in 1 / speed seconds and falls back in the same
/// time.
float BlinkStep(float blinkingTimer, float blinkingSpeed);

/// Gate rows passed: the number of row keys (world z) strictly below the mover's z.
int RowsPassed(const std::vector<float>& rowZs, float moverZ);

}  // namespace game::light
