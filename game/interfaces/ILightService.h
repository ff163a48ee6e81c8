#pragma once

#include "engine/core/Event.h"

namespace game {

class LightTextView;
class LightView;

/// The traffic light over the track: its warning blinks, "STOP!" and "GO!".
class ILightService {
public:
    virtual ~ILightService() = default;

    virtual engine::Subscribable<>& OnTriggerRedLight() = 0;
    virtual engine::Subscribable<>& OnEndRedLight() = 0;
    virtual engine::Subscribable<>& OnStartBlinking() = 0;
    virtual engine::Subscribable<float>& OnBlinkLight() = 0;
    /// Each digit of the warning's countdown as it comes (3, 2, 1, spread over the warning), then 0
    /// as "STOP!" shows.
    virtual engine::Subscribable<int>& OnWarningDigit() = 0;
    /// "GO!": the red light is over and the stage runs on; not raised when a stage ends or spawns.
    virtual engine::Subscribable<>& OnGo() = 0;

    virtual bool isRedLight() const = 0;

    /// The last registration of each kind wins.
    virtual void Register(LightView& light) = 0;
    virtual void Register(LightTextView& text) = 0;
};

}  // namespace game
