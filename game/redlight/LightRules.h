#pragma once

#include <vector>

namespace game::light {

/// The warning blink's phase: rises linearly from 0 to 1 in 1 / speed seconds and falls back in the same
/// time.
float BlinkStep(float blinkingTimer, float blinkingSpeed);

/// The warning counts down from this digit.
inline constexpr int kWarningDigits = 3;

/// The countdown digit `blinkingTimer` seconds into a warning of `warningSeconds`: 3, 2 and 1 share the
/// warning evenly, so "1" gives way to "STOP!"; 0 once the warning is over (or has no length).
int WarningDigit(float blinkingTimer, float warningSeconds);

/// Gate rows passed: the number of row keys (world z) strictly below the mover's z.
int RowsPassed(const std::vector<float>& rowZs, float moverZ);

}  // namespace game::light
