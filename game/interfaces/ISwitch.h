#pragma once

#include "engine/core/Event.h"

namespace game {

/// A player's on/off switch that a service keeps and stores: music, effects, vibration. The
/// interface's one toggle button shows and flips any of them.
class ISwitch {
public:
    virtual ~ISwitch() = default;

    /// Raised after the switch changed.
    virtual engine::Subscribable<>& OnEnabledChanged() = 0;
    virtual bool IsEnabled() const = 0;
    /// Flips the switch and stores it.
    virtual void Toggle() = 0;
};

}  // namespace game
