#pragma once

#include "game/shared/HapticPattern.h"

namespace game {

/// Vibration, rate-limited unless forced.
class IHapticFeedbackService {
public:
    virtual ~IHapticFeedbackService() = default;

    /// Without `force`, a request soon after the previous vibration is refused.
    virtual void TriggerHaptics(HapticPattern type, bool force) = 0;
};

}  // namespace game
