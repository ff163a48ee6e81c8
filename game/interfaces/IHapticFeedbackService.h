#pragma once

#include "game/interfaces/ISwitch.h"
#include "game/shared/HapticPattern.h"

namespace game {

/// Vibration, rate-limited unless forced, and the player's switch for it: stored 1 is on and anything
/// else off; absent, on exactly where the device can vibrate.
class IHapticFeedbackService : public ISwitch {
public:
    virtual ~IHapticFeedbackService() = default;

    /// Without `force`, a request soon after the previous vibration is refused.
    virtual void TriggerHaptics(HapticPattern type, bool force) = 0;
};

}  // namespace game
