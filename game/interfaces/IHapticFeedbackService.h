#pragma once

#include "engine/core/Event.h"
#include "game/shared/HapticPattern.h"

namespace game {

/// Vibration, rate-limited unless forced, and the player's switch for it.
class IHapticFeedbackService {
public:
    virtual ~IHapticFeedbackService() = default;

    /// Raised after the switch changed.
    virtual engine::Subscribable<>& OnEnabledChanged() = 0;
    /// The player's switch: stored 1 is on and anything else off; absent, on exactly where the device
    /// can vibrate.
    virtual bool IsEnabled() const = 0;
    /// Flips the switch and stores it.
    virtual void Toggle() = 0;

    /// Without `force`, a request soon after the previous vibration is refused.
    virtual void TriggerHaptics(HapticPattern type, bool force) = 0;
};

}  // namespace game
